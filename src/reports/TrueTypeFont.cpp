/*
 * Reads the tables of a TrueType font, derives the metrics a PDF needs and writes a reduced font
 * file. from() checks and stores the tables first, and the other methods work from what it stored.
 * A caller turns characters into glyph numbers with glyphFor(), then passes those numbers to
 * width() and subset(). All numbers in the tables are big-endian and go through the small read and
 * write helpers.
 */
#include "TrueTypeFont.h"

#include <QtEndian>

#include <algorithm>

namespace {

// A read past the end gives 0 instead of failing, so the parsers below can walk a truncated table;
// the offset must not be negative.
quint16 u16(const QByteArray& t, int at) {
    return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
}
qint16 s16(const QByteArray& t, int at) { return qint16(u16(t, at)); }
quint32 u32(const QByteArray& t, int at) {
    return at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0;
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Adds the data as 32-bit words, wrapping on overflow. A short tail is filled with zeros: 5 bytes
// become 8, which makes two words.
quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    QByteArray padded = data;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    for (int i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    return sum;
}

// The PostScript name (name id 6) of a `name` table, empty when it has none.
QString postScriptNameIn(const QByteArray& name) {
    const int count = u16(name, 2), strings = u16(name, 4);
    for (int i = 0; i < count; ++i) {
        // Records of 12 bytes follow a 6-byte header, and their string offsets count from the
        // start of the string storage.
        const int r = 6 + i * 12;
        if (u16(name, r + 6) != 6) continue;
        const int platform = u16(name, r), length = u16(name, r + 8), offset = strings + u16(name, r + 10);
        if (offset + length > name.size()) continue;
        const QByteArray raw = name.mid(offset, length);
        // Platforms 0 and 3 store UTF-16, two bytes a unit; platform 1 stores single bytes.
        if (platform == 3 || platform == 0) {
            QString s;
            for (int k = 0; k + 1 < raw.size(); k += 2) s.append(QChar(u16(raw, k)));
            return s;
        }
        if (platform == 1) return QString::fromLatin1(raw);
    }
    return {};
}

// A name a PDF can carry after its slash: letters, digits and '-' only.
QString pdfNameSafe(const QString& name) {
    QString out;
    for (QChar c : name)
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-') out.append(c);
    return out;
}

// Where each glyph's outline lies in `glyf`, numGlyphs + 1 offsets; empty when `loca`
// does not fit the glyph count or an offset falls outside `glyf`.
QList<quint32> glyphOffsets(const QByteArray& loca, const QByteArray& glyf, int numGlyphs, bool longOffsets) {
    QList<quint32> offsets;
    offsets.reserve(numGlyphs + 1);
    if (loca.size() < (numGlyphs + 1) * (longOffsets ? 4 : 2)) return {};
    for (int g = 0; g <= numGlyphs; ++g) {
        // The short format stores half the real offset, so a stored 150 means byte 300.
        const quint32 at = longOffsets ? u32(loca, g * 4) : quint32(u16(loca, g * 2)) * 2;
        // Offsets may repeat, which marks an empty glyph, but never go down, so subset() can
        // subtract neighbours without wrapping.
        if (at > quint32(glyf.size()) || (g > 0 && at < offsets.last())) return {};
        offsets.append(at);
    }
    return offsets;
}

// The glyphs a composite glyph is made of.
QList<quint32> componentsOf(const QByteArray& outline) {
    QList<quint32> parts;
    // A negative contour count marks a composite glyph; its parts start after the 10-byte header.
    if (outline.size() < 10 || s16(outline, 0) >= 0) return parts;
    int at = 10;
    for (;;) {
        if (at + 4 > outline.size()) break;
        const quint16 flags = u16(outline, at);
        parts.append(u16(outline, at + 2));
        // The flags give each part's length: two arguments as words or bytes, then a scale of 2, 4
        // or 8 bytes if there is one. With flags 0x0023 the part takes 4 + 4 bytes, so the next
        // begins at 18, and bit 0x0020 says that it exists.
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008) at += 2;
        else if (flags & 0x0040) at += 4;
        else if (flags & 0x0080) at += 8;
        if (!(flags & 0x0020)) break;
    }
    return parts;
}

}  // namespace

std::optional<TrueTypeFont> TrueTypeFont::from(const QRawFont& font) {
    if (!font.isValid()) return std::nullopt;
    TrueTypeFont f;
    f.m_font = font;
    for (const char* tag : {"head", "hhea", "hmtx", "maxp", "cmap", "glyf", "loca", "name", "OS/2", "post", "cvt ",
                            "fpgm", "prep", "gasp"}) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty()) f.m_tables.insert(tag, table);
    }
    const QByteArray head = f.m_tables.value("head"), hhea = f.m_tables.value("hhea"), maxp = f.m_tables.value("maxp"),
                     hmtx = f.m_tables.value("hmtx");
    // These minimum sizes cover the fixed offsets read from head, hhea and maxp below.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.size() < 4) return std::nullopt;
    f.m_unitsPerEm = std::max<int>(16, u16(head, 18));
    f.m_numGlyphs = u16(maxp, 4);
    // The count is capped by the 4-byte entries hmtx really holds. An empty list is refused
    // because width() relies on a last entry.
    const int metrics = std::min<int>(u16(hhea, 34), hmtx.size() / 4);
    for (int g = 0; g < metrics; ++g) f.m_advances.append(u16(hmtx, g * 4));
    if (f.m_advances.isEmpty()) return std::nullopt;
    f.m_box = QRectF(QPointF(f.toThousandths(s16(head, 36)), f.toThousandths(s16(head, 38))),
                     QPointF(f.toThousandths(s16(head, 40)), f.toThousandths(s16(head, 42))));
    f.m_ascent = f.toThousandths(s16(hhea, 4));
    f.m_descent = f.toThousandths(s16(hhea, 6));
    const QByteArray os2 = f.m_tables.value("OS/2");
    // OS/2 has a cap height only from version 2 on; otherwise the ascent stands in.
    f.m_capHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? f.toThousandths(s16(os2, 88)) : f.m_ascent;
    const QByteArray post = f.m_tables.value("post");
    if (post.size() >= 16) {
        // The angle is signed 16.16 fixed point: 0xFFF40000 is -786432, which gives -12 degrees.
        f.m_italicAngle = qint32(u32(post, 4)) / 65536.0;
        f.m_fixedPitch = u32(post, 12) != 0;
    }
    f.m_postScriptName = pdfNameSafe(postScriptNameIn(f.m_tables.value("name")));
    if (f.m_postScriptName.isEmpty())
        f.m_postScriptName = pdfNameSafe(font.familyName() + u'-' + font.styleName());
    // Checking the offsets once here lets subset() index them without testing for an empty list.
    f.m_hasOutlines = f.m_tables.contains("glyf") && f.m_tables.contains("loca") &&
                      !glyphOffsets(f.m_tables.value("loca"), f.m_tables.value("glyf"), f.m_numGlyphs,
                                    s16(head, 50) != 0).isEmpty();
    return f;
}

quint32 TrueTypeFont::glyphFor(char32_t character) const {
    auto it = m_glyphs.constFind(character);
    if (it != m_glyphs.constEnd()) return *it;
    const QList<quint32> glyphs = m_font.glyphIndexesForString(QString::fromUcs4(&character, 1));
    // A character that maps to several glyphs, or to one past the glyph count, counts as missing.
    // The 0 is cached too, so the font is asked once per character.
    const quint32 glyph = glyphs.size() == 1 && glyphs.first() < quint32(m_numGlyphs) ? glyphs.first() : 0;
    m_glyphs.insert(character, glyph);
    return glyph;
}

int TrueTypeFont::width(quint32 glyph) const {
    // Glyphs past the list share the last advance. An advance of 1229 in a 2048-unit em gives 600.
    return toThousandths(m_advances.value(std::min<qsizetype>(glyph, m_advances.size() - 1)));
}

QByteArray TrueTypeFont::subset(const QSet<quint32>& glyphs) const {
    if (!m_hasOutlines) return {};
    QByteArray head = m_tables.value("head");
    const QByteArray glyf = m_tables.value("glyf");
    const QList<quint32> offsets = glyphOffsets(m_tables.value("loca"), glyf, m_numGlyphs, s16(head, 50) != 0);
    auto outline = [&](quint32 g) { return glyf.mid(offsets[g], offsets[g + 1] - offsets[g]); };

    // The glyphs kept: those asked for, .notdef, and every part of a composite one.
    QSet<quint32> kept;
    QList<quint32> pending(glyphs.cbegin(), glyphs.cend());
    pending.append(0);
    while (!pending.isEmpty()) {
        const quint32 g = pending.takeLast();
        // Skipping glyphs already kept ends the loop even if composites refer to each other, and
        // the range test keeps offsets[g + 1] inside the list.
        if (g >= quint32(m_numGlyphs) || kept.contains(g)) continue;
        kept.insert(g);
        pending.append(componentsOf(outline(g)));
    }

    QByteArray newGlyf, newLoca;
    for (int g = 0; g < m_numGlyphs; ++g) {
        // The offset is written before the test, so a dropped glyph gets the same start as the
        // next one and reads as empty while all glyph numbers stay the same.
        put32(newLoca, quint32(newGlyf.size()));
        if (!kept.contains(quint32(g))) continue;
        newGlyf.append(outline(quint32(g)));
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
    }
    put32(newLoca, quint32(newGlyf.size()));
    // The field must be 0 while head's own checksum and that of the whole file are computed.
    qToBigEndian<quint32>(0, head.data() + 8);    // checkSumAdjustment, set once the file is whole
    qToBigEndian<qint16>(1, head.data() + 50);    // long offsets in loca

    QHash<QByteArray, QByteArray> tables = m_tables;
    tables.insert("head", head);
    tables.insert("glyf", newGlyf);
    tables.insert("loca", newLoca);
    QList<QByteArray> tags = tables.keys();
    // The table directory must be in tag order, which the hash does not give.
    std::sort(tags.begin(), tags.end());

    const int count = int(tags.size());
    // The header's search fields use the largest power of two within the count: 14 tables give
    // power 8 and log2 3, so 128, 3 and 96 are written.
    int power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, quint16(count));
    put16(out, quint16(power * 16));
    put16(out, quint16(log2));
    put16(out, quint16(count * 16 - power * 16));
    // Table offsets count from the start of the file, past the 12-byte header and 16 bytes per
    // directory entry: 236 for 14 tables.
    quint32 at = quint32(12 + 16 * count);
    QByteArray body;
    int headAt = -1;
    for (const QByteArray& tag : tags) {
        const QByteArray& table = tables[tag];
        out.append(tag.left(4).leftJustified(4, ' '));
        put32(out, checksum(table));
        put32(out, at + quint32(body.size()));
        // The directory holds the length without padding, while the body is padded so that each
        // table starts on a multiple of 4.
        put32(out, quint32(table.size()));
        if (tag == "head") headAt = int(at) + int(body.size());
        body.append(table);
        body.append((4 - body.size() % 4) % 4, '\0');
    }
    out.append(body);
    // With this value stored, the words of the whole file add up to 0xB1B0AFBA, so it has to be
    // the last change to the bytes.
    if (headAt >= 0) qToBigEndian<quint32>(0xB1B0AFBAu - checksum(out), out.data() + headAt + 8);
    return out;
}
