/*
 * Parses PDF bytes held in memory with Poppler's core library, handing the same password over as
 * owner and user password, and keeps those bytes in the target for as long as its parsed document
 * lives.
 */
#include "CorePdfDocument.h"

#include <goo/GooString.h>
#include <Stream.h>

#include <optional>

namespace tf {

bool CorePdfDocument::openInto(CorePdfDocument &target, const QByteArray &bytes, const QByteArray &password)
{
    // The stream reads from target.bytes, so they are copied in before the stream is made and must
    // not change while doc lives.
    target.bytes = bytes;
    // The document owns the stream.
    auto *stream = new MemStream(target.bytes.constData(), 0, target.bytes.size(), Object(objNull));
    const char *key = password.constData();
#if TALLYFOLD_POPPLER_VERSION >= 2203
    const std::optional<GooString> owner(std::in_place, key);
    const std::optional<GooString> user(std::in_place, key);
    target.doc = std::make_unique<PDFDoc>(stream, owner, user);
#else
    GooString owner(key);
    GooString user(key);
    target.doc = std::make_unique<PDFDoc>(stream, &owner, &user);
#endif
    return target.doc->isOk();
}

} // namespace tf
