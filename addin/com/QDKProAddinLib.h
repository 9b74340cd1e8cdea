/*
 * Constants that identify the add-in to COM: its class, library and application identifiers, its
 * two ProgIDs, and the type library text that AddinTypeLibrary parses. The class and library
 * identifiers appear a second time, as uuid fields inside QDK_ADDIN_TYPE_LIBRARY, so a change to
 * either copy must be made in the other as well. The interface in that text numbers its methods
 * with dispids 1 to 6. The five commands take the ribbon control as their one input, and GetImage
 * alone returns a value, an IPictureDisp, as its retval.
 */
#pragma once
// Identifiers of the add-in library and its type library QDKProAddinLib 3.8: the creatable
// class QDKProAddinCtrl and its dual interface IQDKProAddinCtrl with the six ribbon callbacks.

#include "foundation/TypeLibraryInfo.h"

#include <QString>

namespace morvak {

// Must stay equal to the uuid of the QDKProAddinCtrl coclass in QDK_ADDIN_TYPE_LIBRARY.
inline constexpr char kAddinClassId[] = "{7FE87EDC-98B9-401B-AAC5-753475CF2CF6}";
// Must stay equal to the library's uuid in QDK_ADDIN_TYPE_LIBRARY.
inline constexpr char kAddinLibraryId[] = "{2B9ED3D8-DDE6-4FEC-9E03-46AD797DD6C5}";
inline constexpr char kAddinAppId[] = "{12065508-A0B1-4D24-A749-DC3A2057BFCE}";
// The version-independent ProgID; kAddinProgIdVersion is the same name with the version number 1
// appended.
inline constexpr char kAddinProgId[] = "QDKProAddin.Connect";
inline constexpr char kAddinProgIdVersion[] = "QDKProAddin.Connect.1";

// The type library as the library exports it (see TypeLibraryInfo.h).
#define QDK_ADDIN_TYPE_LIBRARY                                                                        \
    "{\"name\":\"QDKProAddinLib\",\"major\":3,\"minor\":8,\"lcid\":1033,"                              \
    "\"uuid\":\"{2B9ED3D8-DDE6-4FEC-9E03-46AD797DD6C5}\",\"types\":["                                  \
    "{\"kind\":\"coclass\",\"name\":\"QDKProAddinCtrl\",\"uuid\":\"{7FE87EDC-98B9-401B-AAC5-753475CF2CF6}\"," \
    "\"flags\":[\"creatable\"],\"default\":\"IQDKProAddinCtrl\"},"                                     \
    "{\"kind\":\"interface\",\"name\":\"IQDKProAddinCtrl\",\"uuid\":\"{0FE427E8-DECD-4632-B364-46FF48C9AEA2}\"," \
    "\"base\":\"IDispatch\",\"flags\":[\"dual\",\"nonextensible\",\"oleautomation\"],\"methods\":["  \
    "{\"dispid\":1,\"name\":\"PrintLine\",\"params\":[{\"name\":\"ribbonControl\",\"type\":\"IDispatch*\",\"flags\":[\"in\"]}]}," \
    "{\"dispid\":2,\"name\":\"PrintPage\",\"params\":[{\"name\":\"ribbonControl\",\"type\":\"IDispatch*\",\"flags\":[\"in\"]}]}," \
    "{\"dispid\":3,\"name\":\"PrintSelect\",\"params\":[{\"name\":\"ribbonControl\",\"type\":\"IDispatch*\",\"flags\":[\"in\"]}]}," \
    "{\"dispid\":4,\"name\":\"PrintConfig\",\"params\":[{\"name\":\"ribbonControl\",\"type\":\"IDispatch*\",\"flags\":[\"in\"]}]}," \
    "{\"dispid\":5,\"name\":\"DesignLabel\",\"params\":[{\"name\":\"ribbonControl\",\"type\":\"IDispatch*\",\"flags\":[\"in\"]}]}," \
    "{\"dispid\":6,\"name\":\"GetImage\",\"params\":[{\"name\":\"pbstrImageId\",\"type\":\"BSTR*\",\"flags\":[\"in\"]}," \
    "{\"name\":\"ppdispImage\",\"type\":\"IPictureDisp**\",\"flags\":[\"out\",\"retval\"]}]}]}]}"

// The type library, parsed once.
const TypeLibraryInfo& AddinTypeLibrary();

}  // namespace morvak
