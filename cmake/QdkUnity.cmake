# Unity builds compile each folder's files in batches, which parses the Qt and standard headers once
# per batch instead of once per file. The files below compile on their own: each defines a file-local
# name (in an anonymous namespace, or static) that another file of its folder defines too, which a
# batch would turn into a redefinition or, worse, a quiet overload. A test file with such a name keeps
# its names in a namespace named after the file instead, and batches with the rest.
set(QDK_UNITY_ALONE
  addin/com/CQDKProAddinCtrl.cpp
  addin/local/CQDKPreviewLocal.cpp
  app/frame/CBackupDlg.cpp
  app/frame/CMFCToolBarMenuButtonEx.cpp
  barcode/Code11Encoder.cpp
  barcode/Code39Encoder.cpp
  barcode/Code93Encoder.cpp
  barcode/Pdf417Encoder.cpp
  barcode/QrEncoder.cpp
  barcode/Standard2of5Encoder.cpp
  barcode/TwoDDrawing.cpp
  barcode/UPCEEncoder.cpp
  data/dialogs/CDataFormPage.cpp
  data/dialogs/CDataSetEditorDlg.cpp
  data/dialogs/CDataSetPreviewDlg.cpp
  data/dialogs/CDataSourceDlg.cpp
  data/dialogs/CFlowListDlg.cpp
  data/dialogs/CFormatGsPage.cpp
  data/dialogs/CFormatTextPage.cpp
  data/dialogs/CFuncEditDlg.cpp
  data/dialogs/CSolutionDlg.cpp
  data/dialogs/OdbcLinkDialog.cpp
  designer/editors/CTableWizard.cpp
  designer/editors/TextWizardBase.cpp
  foundation/LuaPatternMatch.cpp
  foundation/TextConversion.cpp
  foundation/WordArtLayout.cpp
  model/design/DDiamond.cpp
  model/design/DEllipse.cpp
  model/design/DLabelSingleline.cpp
  model/design/DLine.cpp
  model/design/DTriangle.cpp
  model/file/RfidJson.cpp
  printing/engine/PPLAEncoder.cpp
  printing/engine/PPLBEncoder.cpp
  printing/engine/TSPLEncoder.cpp
  printing/jobs/dialogs/CLogLocalDlg.cpp
  printing/jobs/dialogs/CPrintWizard.cpp
  printing/jobs/dialogs/CSearchPrinter.cpp
  ui/UIBaseCanvasView.cpp
  ui/UIBaseCanvasWorkArea.cpp
)

# qdk_unity_alone(<source>...)
# Keeps the listed ones among the sources out of the batches.
function(qdk_unity_alone)
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST QDK_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
