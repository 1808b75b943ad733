#pragma once

// A QR Code symbol as a square module matrix.
struct QRcode
{
    int version;         // 1 to 40
    int width;           // modules per side, 17 + 4 x version
    unsigned char *data; // width x width bytes, row after row; bit 0 set for a dark module
};

// Encodes text into QR Code symbols. A result belongs to the caller until it
// is handed back to freeQRCode.
class VQRCode
{
public:
    // Why the last createQRCode gave no symbol.
    enum Failure
    {
        NoFailure,
        InvalidArgument, // a null text, or a version, level or mode out of range
        DoesNotFit,      // the text is too long for the version and level asked for
        EncodingFailed
    };

    static constexpr int kMaxVersion = 40;
    static constexpr int kMaxLevel = 3;
    static constexpr int kMaxMode = 3;

    // text: UTF-8, NUL-terminated. version: 0 for the smallest that holds the
    // text, else 1 to 40 exactly. level: 0 L, 1 M, 2 Q, 3 H. mode: 0 numeric,
    // 1 alphanumeric and 2 bytes take the text's bytes as they are, with
    // numeric and alphanumeric runs compacted wherever they occur; 3 kanji
    // also compacts the characters that Shift JIS holds. Null when the text
    // does not encode; failure() says why.
    QRcode *createQRCode(const char *text, int version, int level, int mode);
    void freeQRCode(QRcode *code);

    Failure failure() const { return m_failure; }

private:
    Failure m_failure = NoFailure;
};
