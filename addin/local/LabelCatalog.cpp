/*
 * Lists the categories below a label folder and turns them into the local interface's JSON reply.
 * ListLabelCategories scans the subfolders and keeps only those where FindLabelFiles reports
 * labels. The CLabelTreeDlg picker uses the same list, so both show the same categories.
 * LabelCatalog wraps that list into a success reply with "ret" 0.
 */
#include "addin/local/LabelCatalog.h"

#include <json/value.h>

#include "foundation/JsonStyledWriter.h"

namespace morvak {

namespace {

Json::Value CategoryLabels(const LibraryNameMap& labels)
{
    Json::Value list(Json::arrayValue);
    for (const auto& [name, path] : labels) {
        Json::Value label(Json::objectValue);
        // Names and paths are stored as UTF-8 std::string values in the JSON.
        label["FName"] = name.toStdString();
        label["FPath"] = path.toStdString();
        list.append(label);
    }
    return list;
}

}  // namespace

std::vector<LabelCategory> ListLabelCategories(const QString& folder)
{
    std::vector<LabelCategory> categories;
    LibraryNameMap folders;
    FindSubFolders(folder, folders);
    for (const auto& [name, path] : folders) {
        LabelCategory category{name, path, {}};
        // A subfolder for which FindLabelFiles returns false, for example one with no labels, is
        // left out of the list.
        if (FindLabelFiles(path, category.labels, QString())) categories.push_back(std::move(category));
    }
    return categories;
}

std::string LabelCatalog(const QString& userLabelsFolder)
{
    Json::Value data(Json::arrayValue);
    // A missing folder gives no categories, so "data" stays an empty array rather than null.
    for (const LabelCategory& found : ListLabelCategories(userLabelsFolder)) {
        Json::Value category(Json::objectValue);
        category["FName"] = found.name.toStdString();
        category["FLabels"] = CategoryLabels(found.labels);
        data.append(category);
    }
    Json::Value reply(Json::objectValue);
    // The reply always reports success; an empty library is not an error.
    reply["ret"] = 0;
    reply["msg"] = "success";
    reply["data"] = data;
    return JsonStyledWriter::Write(reply);
}

}  // namespace morvak
