#include "tests/printing/readers/Printout.h"

#include <zint.h>

#include <QTransform>
#include <algorithm>
#include <memory>

namespace printout {

void Printout::Start(int w, int h)
{
    width = w;
    height = h;
    label = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_Grayscale8);
    label.fill(255);
}

bool Printout::IsBlack(int x, int y) const
{
    return x >= 0 && y >= 0 && x < width && y < height && label.constScanLine(y)[x] < 128;
}

void Printout::Dot(int x, int y, bool exclusive)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uchar& dot = label.scanLine(y)[x];
    dot = exclusive ? static_cast<uchar>(255 - dot) : 0;
}

void Printout::Fill(const Rect& r, bool exclusive)
{
    const int left = std::max(r.left, 0), right = std::min(r.right, width);
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) Dot(x, y, exclusive);
}

void Printout::Stamp(const QImage& picture, int x, int y, bool exclusive)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    for (int row = 0; row < grey.height(); ++row) {
        const uchar* line = grey.constScanLine(row);
        for (int col = 0; col < grey.width(); ++col)
            if (line[col] < 128) Dot(x + col, y + row, exclusive);
    }
}

Rect InkBox(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    Rect box{grey.width(), grey.height(), 0, 0};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (line[x] >= 128) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box.IsEmpty() ? Rect{} : box;
}

QImage Turned(const QImage& picture, int clockwiseDegrees)
{
    const int turn = ((clockwiseDegrees % 360) + 360) % 360;
    if (turn == 0) return picture;
    return picture.transformed(QTransform().rotate(turn), Qt::FastTransformation);
}

namespace {

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

bool ModuleIsSet(const zint_symbol& symbol, int row, int column)
{
    return ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
}

void Fail(std::string* error, std::string why)
{
    if (error != nullptr) *error = std::move(why);
}

bool FitsPicture(int64_t width, int64_t height, std::string* error)
{
    if (width >= 1 && height >= 1 && width <= 32767 && height <= 32767) return true;
    Fail(error, "a symbol of " + std::to_string(width) + " x " + std::to_string(height) + " dots");
    return false;
}

// The modules of a wide element in a two-width symbol: zint draws them 2 (Code 39, Codabar) or 3
// (Interleaved 2 of 5) modules wide. 0 when the row has runs of more than two lengths.
int WideRun(const std::vector<int>& runs)
{
    const int longest = runs.empty() ? 1 : *std::max_element(runs.begin(), runs.end());
    return std::all_of(runs.begin(), runs.end(), [&](int run) { return run == 1 || run == longest; }) ? longest : 0;
}

// One row of bars from its first to its last bar: each run of equal modules module dots wide per
// module or, with wide set, narrow runs module dots and wide runs wide dots.
QImage LinearPicture(const std::string& modules, int module, int wide, int height, std::string* error)
{
    const size_t first = modules.find('1'), last = modules.rfind('1');
    if (first == std::string::npos) {
        Fail(error, "a symbol without bars");
        return {};
    }
    std::vector<int> runs;  // modules, from a bar, colours alternating
    for (size_t column = first; column <= last;) {
        size_t length = 1;
        while (column + length <= last && modules[column + length] == modules[column]) ++length;
        runs.push_back(static_cast<int>(length));
        column += length;
    }
    if (wide > 0 && WideRun(runs) == 0) {
        Fail(error, "runs of more than two widths in a two-width symbol");
        return {};
    }
    int64_t width = 0;
    for (int& run : runs) {
        run = wide > 0 ? (run == 1 ? module : wide) : run * module;
        width += run;
    }
    if (!FitsPicture(width, height, error)) return {};
    QImage picture(static_cast<int>(width), height, QImage::Format_Grayscale8);
    picture.fill(255);
    int x = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i % 2 == 0)
            for (int y = 0; y < height; ++y) std::fill_n(picture.scanLine(y) + x, runs[i], uchar{0});
        x += runs[i];
    }
    return picture;
}

// Every module module dots across and height dots down.
QImage MatrixPicture(const std::vector<std::string>& rows, int module, int height, std::string* error)
{
    const int64_t width = int64_t(rows.front().size()) * module, depth = int64_t(rows.size()) * height;
    if (!FitsPicture(width, depth, error)) return {};
    QImage picture(static_cast<int>(width), static_cast<int>(depth), QImage::Format_Grayscale8);
    picture.fill(255);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] != '1') continue;
            for (int64_t y = int64_t(row) * height; y < int64_t(row + 1) * height; ++y)
                std::fill_n(picture.scanLine(static_cast<int>(y)) + column * module, module, uchar{0});
        }
    return picture;
}

}  // namespace

std::vector<std::string> SymbolModules(const SymbolRequest& request, std::string* error)
{
    const std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        Fail(error, "zint could not start");
        return {};
    }
    symbol->symbology = request.zintSymbology;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = request.option1;
    symbol->option_2 = request.option2;
    symbol->option_3 = request.option3;
    symbol->show_hrt = 0;
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(request.data.data()),
                                       static_cast<int>(request.data.size()));
    if (result >= ZINT_ERROR) {
        Fail(error, symbol->errtxt);
        return {};
    }
    std::vector<std::string> rows(static_cast<size_t>(symbol->rows));
    for (int row = 0; row < symbol->rows; ++row)
        for (int column = 0; column < symbol->width; ++column)
            rows[row] += ModuleIsSet(*symbol, row, column) ? '1' : '0';
    return rows;
}

QImage ModulesPicture(const std::vector<std::string>& rows, int module, int wide, int height, std::string* error)
{
    if (rows.empty() || rows.front().empty() || module < 1 || height < 1 || (wide != 0 && wide < module)) {
        Fail(error, "module " + std::to_string(module) + ", wide " + std::to_string(wide) + ", height " +
                        std::to_string(height));
        return {};
    }
    return rows.size() == 1 ? LinearPicture(rows.front(), module, wide, height, error)
                            : MatrixPicture(rows, module, height, error);
}

QImage SymbolPicture(const SymbolRequest& request, std::string* error)
{
    const std::vector<std::string> rows = SymbolModules(request, error);
    return rows.empty() ? QImage() : ModulesPicture(rows, request.module, request.wide, request.height, error);
}

}  // namespace printout
