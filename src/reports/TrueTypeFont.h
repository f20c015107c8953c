#pragma once
// The tables of a font file read through QRawFont, for a PDF that embeds the font as a
// simple (one byte a character) TrueType font: the metrics its font descriptor and widths
// need, and a copy of the file that keeps only the outlines of the glyphs a document
// draws. The copy keeps every glyph number and the character map as they are, so a
// reader finds each glyph from the character it stands for.
#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QSet>
#include <QString>

#include <optional>

class TrueTypeFont {
public:
    // The font's tables; nullopt when a table every font has (head, hhea, hmtx, maxp) is
    // missing or too short.
    static std::optional<TrueTypeFont> from(const QRawFont& font);

    // Whether the outlines are TrueType ones (glyf and loca) that subset() can copy; a
    // font of another kind (CFF outlines) is named by a PDF without being embedded.
    bool hasOutlines() const { return m_hasOutlines; }

    // The glyph that stands for the character, 0 when the font has none.
    quint32 glyphFor(char32_t character) const;
    // A glyph's advance in thousandths of the em, as a PDF's widths give it.
    int width(quint32 glyph) const;

    QString postScriptName() const { return m_postScriptName; }
    QRectF box() const { return m_box; }            // thousandths of the em
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }
    int capHeight() const { return m_capHeight; }
    double italicAngle() const { return m_italicAngle; }
    bool fixedPitch() const { return m_fixedPitch; }
    bool italic() const { return m_italicAngle != 0; }

    // A font file with the outlines of `glyphs` (and of .notdef and the parts of composite
    // glyphs), every other glyph left empty; empty when the outlines cannot be read.
    QByteArray subset(const QSet<quint32>& glyphs) const;

private:
    TrueTypeFont() = default;
    int toThousandths(int units) const { return m_unitsPerEm ? units * 1000 / m_unitsPerEm : units; }

    QRawFont m_font;
    QHash<QByteArray, QByteArray> m_tables;
    int m_unitsPerEm = 1000;
    int m_numGlyphs = 0;
    QList<quint16> m_advances;   // font units, by glyph (the last one repeats past the list)
    bool m_hasOutlines = false;
    QString m_postScriptName;
    QRectF m_box;
    int m_ascent = 0, m_descent = 0, m_capHeight = 0;
    double m_italicAngle = 0;
    bool m_fixedPitch = false;
    mutable QHash<char32_t, quint32> m_glyphs;
};
