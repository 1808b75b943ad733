#pragma once

#include <QByteArray>

// The module record of a Code 128 symbol: start, data, check and stop symbols
// written out as modules (1 bar, 0 space) into a fixed buffer. Every encoding
// starts from an empty record; only a successful one leaves modules behind, and
// a symbol that does not fit the buffer fails as a whole.
class Code128Encoder
{
public:
    static constexpr int Capacity = 4096;

    enum class Start
    {
        A,
        B,
        C,
        Gs1
    };

    void clear() { m_count = 0; }
    // One code set from the start, switching only where the text's own bytes
    // ask for it.
    bool encodeFixed(const QByteArray &bytes, Start start);
    // Sets B and C, with set C wherever four or more digits follow.
    bool encodeAutomatic(const QByteArray &bytes);

    int count() const { return m_count; }
    const unsigned char *modules() const { return m_modules; }

private:
    bool write(const int *values, int symbolCount);

    unsigned char m_modules[Capacity];
    int m_count = 0;
};
