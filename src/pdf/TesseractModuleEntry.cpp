// The exported entry points of the text recognition module.

#include "TesseractModule.h"

#include <QtGlobal>

extern "C" {

Q_DECL_EXPORT int tallyfold_ocr_module_version()
{
    return tf::kOcrModuleVersion;
}

Q_DECL_EXPORT tf::OcrEngine *tallyfold_ocr_create(const QString *languages)
{
    return tf::makeTesseractEngine(*languages).release();
}

} // extern "C"

#include <type_traits>

// The loader calls them through these types.
static_assert(std::is_same_v<decltype(&tallyfold_ocr_module_version), TallyfoldOcrModuleVersion>);
static_assert(std::is_same_v<decltype(&tallyfold_ocr_create), TallyfoldOcrCreate>);
