#pragma once

#include <QStringList>

namespace tf {

// The folders that may hold the recogniser's language data, in the order
// they are searched: TESSDATA_PREFIX first, then the system's.
QStringList tessdataFolders();

// The first of them holding the data of one language, or an empty string.
QString tessdataFolderWith(const QString &language);

} // namespace tf
