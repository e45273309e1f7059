#pragma once

// Tesseract and the thirty-odd libraries it pulls in (network, TLS, archives)
// live in a module of their own, loaded the first time a page is read from
// its image or the installed languages are listed: the programs then pay
// nothing for them at start-up. These are the module's entry points, shared
// by the module and its loader (OcrModule.cpp).

#include "OcrEngine.h"

namespace tf {

// Raised whenever the entry points or OcrEngine change, so that a module left
// from another build is refused instead of misread.
constexpr int kOcrModuleVersion = 3;

// Inside the module (TesseractOcrEngine.cpp).
std::unique_ptr<OcrEngine> makeTesseractEngine(const QString &languages);

} // namespace tf

// The exported names and their types.
#define TALLYFOLD_OCR_MODULE_VERSION "tallyfold_ocr_module_version"
#define TALLYFOLD_OCR_CREATE "tallyfold_ocr_create"

extern "C" {
using TallyfoldOcrModuleVersion = int (*)();
// A new engine (the caller owns it), or null when the languages cannot be read.
using TallyfoldOcrCreate = tf::OcrEngine *(*)(const QString *languages);
}
