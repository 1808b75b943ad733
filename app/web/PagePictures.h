#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QStringList>

// The pictures the home page's PDF and picture lists carry: PNG Base64 texts
// held under the size the page takes.

// A PDF page as PNG Base64 text, halved until the page takes it.
QByteArray pageText(QImage picture);

// The list event of the picture files from start, at most pageSize of them,
// each held under the page's limit by one shrink: {"total", "list", "isNew"},
// or {"error": 1} when a picture cannot be shrunk.
QJsonObject picturePage(const QStringList &files, int start, int pageSize, int isNew);
