#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// The one way a label document's text becomes a tree. Before any tree is
// built, linear passes over the text refuse what would take minutes or
// gigabytes to build: declared entities (their expansion has no bound), an
// element with more attributes than a label item holds (parsers compare each
// attribute with every earlier one), nesting past the readers' bound, and
// text that is not well-formed XML.
class DocumentCheck
{
public:
    // The widest element the program writes, a barcode, has 45; the mobile
    // apps add a few.
    static constexpr int kMaxAttributes = 256;

    enum class Verdict
    {
        Readable,
        // Not XML at all: may still be a document's stored form.
        Malformed,
        // XML that is refused (logged with the reason).
        Refused,
    };

    static Verdict check(const QByteArray &text);
    static Verdict check(const QString &text);
    static bool isReadable(const QByteArray &text) { return check(text) == Verdict::Readable; }
    static bool isReadable(const QString &text) { return check(text) == Verdict::Readable; }

    // The checked text parsed without namespace processing; false, with the
    // document left empty, when the check or the parse fails.
    static bool parse(const QByteArray &text, QDomDocument &document);
    static bool parse(const QString &text, QDomDocument &document);
};
