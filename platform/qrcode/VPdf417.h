#pragma once

class QString;

// A PDF417 symbol as a bit matrix, one row of bits per module row (each of the
// symbol's rows is several modules tall and so appears several times).
struct _pdf417param
{
    // codeRows rows of bitColumns / 8 + 1 bytes each, every row starting on a
    // byte; the most significant bit of a byte is the leftmost module. A 0 bit
    // is a dark module, a 1 bit a light one; the bits after the last module of
    // a row are 1.
    unsigned char *outBits;
    int lenBits;    // bytes in outBits
    int bitColumns; // modules per row, start and stop patterns included
    int codeRows;   // module rows
    int symbolRows; // rows of codewords
    int error;      // 0, or why no matrix was made (VPdf417::Failure)
};

// Encodes text into PDF417 symbols, with zint's choice of columns and error
// correction for the text's length.
class VPdf417
{
public:
    enum Failure
    {
        NoFailure,
        DoesNotFit,
        EncodingFailed
    };

    // The text goes in as UTF-8; text beyond Latin-1 is marked as UTF-8 for
    // readers (ECI 26). Null when the text does not encode; failure() says why.
    _pdf417param *createPdf417(const QString &text);
    // Accepts null.
    void destroyPdf417(_pdf417param *param);

    Failure failure() const { return m_failure; }

private:
    Failure m_failure = NoFailure;
};
