/*
 * Rewrites the numbers in an .xlsx file's worksheets as the shortest text that reads back as the
 * same double. rewriteFile loads the whole zip into memory, readEntries splits it into entries,
 * each worksheet is inflated, passed through shortestNumbers and deflated again, and zipOf builds
 * the new archive. Other entries keep their stored bytes. The file is opened for writing only once
 * every entry is ready, so a zip that can't be handled is left as it was.
 */
#include "XlsxNumberText.h"

#include <QFile>

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <vector>

namespace office::xlsxtext {

namespace {

// Little-endian fields of the zip records.
quint32 u32(const QByteArray& b, qsizetype at) {
    // Unsigned bytes, so that values from 0x80 up are not sign-extended; the bytes 50 4b 03 04
    // read as 0x04034b50. The caller checks the bounds.
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}
void put32(QByteArray& b, quint32 v) {
    for (int k = 0; k < 4; ++k) b.append(char((v >> (8 * k)) & 0xFF));
}
void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

constexpr quint32 kLocal = 0x04034b50, kCentral = 0x02014b50, kEnd = 0x06054b50;

// One zip member with the header fields carried over to the new archive. crc and unpacked describe
// the plain content, size the stored data, so all three must change along with data.
struct Entry {
    QByteArray name;
    quint16 needed = 20, flags = 0, method = 0, time = 0, date = 0;
    quint32 crc = 0, size = 0, unpacked = 0, attributes = 0;
    QByteArray data;   // as stored (compressed by `method`)
};

bool inflateRaw(const QByteArray& in, quint32 size, QByteArray* out) {
    out->resize(qsizetype(size));
    z_stream s{};
    // Negative window bits mean a bare deflate stream, without zlib's header and checksum, which
    // is how zip stores it.
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return false;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out->data());
    s.avail_out = uInt(out->size());
    const int rc = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    // The buffer has exactly the declared size, so a longer stream can't reach its end and a
    // shorter one fails the total_out test.
    return rc == Z_STREAM_END && s.total_out == size;
}

bool deflateRaw(const QByteArray& in, QByteArray* out) {
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // the buffer is cut to the real length afterwards.
    out->resize(qsizetype(deflateBound(&s, uLong(in.size()))));
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out->data());
    s.avail_out = uInt(out->size());
    const int rc = deflate(&s, Z_FINISH);
    out->resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return rc == Z_STREAM_END;
}

quint32 crcOf(const QByteArray& b) {
    return quint32(crc32(0L, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())));
}

// Takes xl/worksheets/sheet1.xml but not xl/worksheets/_rels/sheet1.xml.rels, which ends
// otherwise.
bool isWorksheet(const QByteArray& name) { return name.startsWith("xl/worksheets/") && name.endsWith(".xml"); }

// The entries of the zip held in `file`, in the order of its central directory; false
// for a zip this writer does not rewrite (spanned, encrypted, with zip64 sizes or with
// data descriptors).
bool readEntries(const QByteArray& file, std::vector<Entry>* out) {
    // The end record is 22 bytes plus an optional archive comment, so its signature is searched
    // backwards from the last place it could start.
    qsizetype end = file.size() - 22;
    while (end >= 0 && u32(file, end) != kEnd) --end;
    if (end < 0 || u16(file, end + 4) != 0 || u16(file, end + 6) != 0) return false;
    const int count = u16(file, end + 10);
    qsizetype at = qsizetype(u32(file, end + 16));
    for (int k = 0; k < count; ++k) {
        if (at + 46 > file.size() || u32(file, at) != kCentral) return false;
        Entry e;
        e.needed = u16(file, at + 6);
        e.flags = u16(file, at + 8);
        e.method = u16(file, at + 10);
        e.time = u16(file, at + 12);
        e.date = u16(file, at + 14);
        e.crc = u32(file, at + 16);
        e.size = u32(file, at + 20);
        e.unpacked = u32(file, at + 24);
        const int nameLength = u16(file, at + 28), extra = u16(file, at + 30), comment = u16(file, at + 32);
        e.attributes = u32(file, at + 38);
        const qsizetype local = qsizetype(u32(file, at + 42));
        e.name = file.mid(at + 46, nameLength);
        // Bit 0 of the flags marks encryption and bit 3 a data descriptor; 0xFFFFFFFF says the
        // real size is in a zip64 field. Only stored (0) and deflated (8) data are accepted.
        if ((e.flags & 0x9) != 0 || e.size == 0xFFFFFFFF || e.unpacked == 0xFFFFFFFF || (e.method != 0 && e.method != 8))
            return false;
        if (local + 30 > file.size() || u32(file, local) != kLocal) return false;
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the central one, so the data's start is worked out from the local values.
        const qsizetype data = local + 30 + u16(file, local + 26) + u16(file, local + 28);
        if (data + qsizetype(e.size) > file.size()) return false;
        e.data = file.mid(data, qsizetype(e.size));
        out->push_back(std::move(e));
        at += 46 + nameLength + extra + comment;
    }
    return true;
}

QByteArray zipOf(const std::vector<Entry>& entries) {
    QByteArray out, central;
    for (const Entry& e : entries) {
        // Taken before the local header is appended, since the central record must point at that
        // header.
        const quint32 offset = quint32(out.size());
        // These fields have the same order in the local header and the central record. The extra
        // length is written as 0 because extra fields are not kept.
        const auto common = [&](QByteArray& b) {
            put16(b, e.needed);
            put16(b, e.flags);
            put16(b, e.method);
            put16(b, e.time);
            put16(b, e.date);
            put32(b, e.crc);
            put32(b, e.size);
            put32(b, e.unpacked);
            put16(b, quint16(e.name.size()));
            put16(b, 0);   // no extra field
        };
        put32(out, kLocal);
        common(out);
        out += e.name;
        out += e.data;
        put32(central, kCentral);
        put16(central, 20);   // made by: MS-DOS, version 2.0
        common(central);
        put16(central, 0);    // comment
        put16(central, 0);    // disk
        put16(central, 0);    // internal attributes
        put32(central, e.attributes);
        put32(central, offset);
        central += e.name;
    }
    // The central directory starts right after the last entry's data; the end record needs this
    // offset.
    const quint32 start = quint32(out.size());
    out += central;
    put32(out, kEnd);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

}  // namespace

// Copies the XML through piece by piece, replacing only the text inside a numeric cell's <v>:
// 0.10000000000000001 becomes 0.1. `from` marks the first byte not yet copied.
QByteArray shortestNumbers(const QByteArray& xml) {
    QByteArray out;
    out.reserve(xml.size());
    qsizetype from = 0;
    for (;;) {
        qsizetype cell = xml.indexOf("<c ", from);
        if (cell < 0) break;
        const qsizetype tagEnd = xml.indexOf('>', cell);
        const qsizetype cellEnd = tagEnd < 0 ? -1 : xml.indexOf("</c>", tagEnd);
        if (cellEnd < 0) break;
        const QByteArray tag = xml.mid(cell, tagEnd - cell);
        const qsizetype type = tag.indexOf(" t=\"");
        // A cell without a t attribute, or with t="n", holds a number. In others, such as t="s",
        // <v> may be an index into the shared strings and must stay as it is.
        const bool number = !tag.endsWith('/') && (type < 0 || tag.mid(type + 4, 2) == "n\"");
        const qsizetype v = number ? xml.indexOf("<v>", tagEnd) : -1;
        // A <v> found beyond this cell's end belongs to a later cell and doesn't count.
        const qsizetype vEnd = v < 0 || v > cellEnd ? -1 : xml.indexOf("</v>", v);
        if (vEnd < 0 || vEnd > cellEnd) {
            out += xml.mid(from, cellEnd - from);
            from = cellEnd;
            continue;
        }
        const QByteArray text = xml.mid(v + 3, vEnd - v - 3);
        double value = 0;
        const auto read = std::from_chars(text.constData(), text.constData() + text.size(), value);
        out += xml.mid(from, v + 3 - from);
        // Only text read as a number to its last character is replaced; anything else is copied
        // unchanged.
        if (read.ec == std::errc() && read.ptr == text.constData() + text.size()) {
            char buf[32];
            // Without a format or precision, to_chars gives the shortest text that reads back as
            // the same double, at most 24 characters, so buf is large enough.
            const auto written = std::to_chars(buf, buf + sizeof buf, value);
            out += written.ec == std::errc() ? QByteArray(buf, written.ptr - buf) : text;
        } else {
            out += text;
        }
        // The closing </v> is copied with the next piece or with the tail after the loop.
        from = vEnd;
    }
    out += xml.mid(from);
    return out;
}

bool rewriteFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    const QByteArray file = f.readAll();
    f.close();
    std::vector<Entry> entries;
    // An archive that can't be taken apart counts as success: the workbook stays untouched, with
    // its longer numbers.
    if (!readEntries(file, &entries)) return true;
    for (Entry& e : entries) {
        if (!isWorksheet(e.name)) continue;
        QByteArray xml = e.data;
        if (e.method == 8 && !inflateRaw(e.data, e.unpacked, &xml)) return true;
        xml = shortestNumbers(xml);
        QByteArray packed;
        if (!deflateRaw(xml, &packed)) return true;
        // A worksheet that was stored uncompressed is now deflated too, so the method is set along
        // with the checksum and sizes.
        e.method = 8;
        e.crc = crcOf(xml);
        e.unpacked = quint32(xml.size());
        e.size = quint32(packed.size());
        e.data = packed;
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = f.errorString();
        return false;
    }
    const QByteArray zip = zipOf(entries);
    // QFile buffers its writes, so flush is checked as well to catch an error, such as a full
    // disk, that write did not report.
    if (f.write(zip) != zip.size() || !f.flush()) {
        if (error) *error = f.errorString();
        return false;
    }
    f.close();
    return true;
}

}  // namespace office::xlsxtext
