/*
 * Turns what a QPainter draws into a PDF 1.4 document on an output device. begin() empties all
 * tables and opens the first page, updateState() keeps the current pen, brush, transform and clip,
 * and the drawing methods append PDF operators to the content of the last page. Fonts and pictures
 * are collected in tables shared by all pages, and the content refers to them by resource name.
 * Nothing reaches the device until end() calls writeDocument(), because the font subsets and width
 * tables depend on every character drawn. Coordinates pass from the painter's units through
 * m_transform to device units, then through m_toPage to points.
 */
#include "PrintJobPdfEngine.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QRawFont>

#include <cmath>

namespace {

// The characters of Windows code page 1252 from 0x80 to 0x9F (0: no character there);
// from 0x20 to 0x7E and from 0xA0 to 0xFF a byte is the character of the same number.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in code page 1252, 0 when the code page has none.
uchar cp1252(char32_t c) {
    // Zero can stand for "none" because no character below 0x20 is accepted. The euro sign,
    // 0x20AC, is entry 0 of the table and becomes byte 0x80.
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return uchar(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] && kCp1252High[i] == c) return uchar(0x80 + i);
    return 0;
}

// The inverse of cp1252(), used for the width tables; 0 for codes without a character, such as
// 0x7F and 0x81.
char32_t cp1252Character(int code) {
    if ((code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF)) return char32_t(code);
    return code >= 0x80 && code < 0xA0 ? kCp1252High[code - 0x80] : 0;
}

// A number as PDF writes it: at most three decimals, no trailing zeros.
QByteArray num(double v) {
    // Tiny values would print as 0.000 or -0.000; the early return also avoids a "-0".
    if (std::abs(v) < 0.0005) return "0";
    // Fixed notation, because PDF has no exponents. 12.500 becomes 12.5, and 3.000 loses its zeros
    // and then its point.
    QByteArray s = QByteArray::number(v, 'f', 3);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

// The hexadecimal form of a PDF string needs no escapes, whatever bytes it holds, parentheses and
// backslashes included.
QByteArray hex(const QByteArray& bytes) { return '<' + bytes.toHex() + '>'; }

// A text as a PDF string of UTF-16 with its byte order mark.
QByteArray pdfText(const QString& text) {
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        // High byte first, as the mark announces. Characters beyond 0xFFFF are already surrogate
        // pairs in the QString and go out as such.
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return hex(utf16);
}

// zlib data as a FlateDecode stream holds it (qCompress puts the length in front).
QByteArray deflated(const QByteArray& data) { return qCompress(data, 6).mid(4); }

// The glyph name a reader turns back into the character.
QByteArray glyphName(char32_t c) {
    // 0x416 gives "uni0416", while 0x1F600 gives "u1F600".
    return c <= 0xFFFF ? "uni" + QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0')
                       : "u" + QByteArray::number(uint(c), 16).toUpper().rightJustified(5, '0');
}

// Scales a font of size one to `size` device units with its baseline origin at `at`. The negative
// height cancels the flip in m_toPage; without it the letters would stand upside down.
QTransform textMatrix(double size, const QPointF& at) { return QTransform(size, 0, 0, -size, at.x(), at.y()); }

// The code points of a text with the index each one starts at.
std::vector<std::pair<char32_t, int>> codePoints(const QString& text) {
    std::vector<std::pair<char32_t, int>> out;
    for (int i = 0; i < text.size(); ++i) {
        const int at = i;
        char32_t c = text[i].unicode();
        // Only a complete pair is joined, and the index then skips its second half; a lone
        // surrogate is passed on under its own number.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        out.emplace_back(c, at);
    }
    return out;
}

}  // namespace

PrintJobPdfEngine::PrintJobPdfEngine(QIODevice* out, const QPdfWriter& writer)
    : QPaintEngine(QPaintEngine::AllFeatures), m_out(out), m_writer(writer) {}

PrintJobPdfEngine::~PrintJobPdfEngine() = default;

// Refuses a missing or unwritable device before touching any state. The tables are emptied so that
// slots, files and pictures of an earlier document cannot leak into this one.
bool PrintJobPdfEngine::begin(QPaintDevice*) {
    if (!m_out || !m_out->isWritable()) return false;
    m_pages.clear();
    m_files.clear();
    m_slots.clear();
    m_fileOfFont.clear();
    m_fileOfFace.clear();
    m_pictures.clear();
    m_pictureOfImage.clear();
    m_pen = QPen();
    m_brush = QBrush();
    m_transform = QTransform();
    m_clipOn = false;
    startPage();
    return true;
}

void PrintJobPdfEngine::startPage() {
    const QPageLayout layout = m_writer.pageLayout();
    const QRectF full = layout.fullRectPoints();
    const QRectF paint = layout.paintRectPoints();
    // At 300 dots per inch a device unit is 0.24 points, and a point is about 4.17 device units.
    const double pointsPerDevice = 72.0 / std::max(1, m_writer.resolution());
    m_devicePerPoint = 1 / pointsPerDevice;
    // The device's origin is the top left of the paintable area; the page's is its bottom left.
    m_toPage = QTransform(pointsPerDevice, 0, 0, -pointsPerDevice, paint.left(), full.height() - paint.top());
    // Each page keeps its own size, so a page layout changed on the writer counts from the next
    // page started. On a Letter page of 792 points with a top margin of 36, device y 0 lands at
    // 756 and device y 100 at 732.
    m_pages.push_back(Page{full.size(), {}});
}

bool PrintJobPdfEngine::newPage() {
    if (!isActive()) return false;
    startPage();
    return true;
}

// The result tells the painter's caller whether the whole document reached the device.
bool PrintJobPdfEngine::end() {
    const bool written = writeDocument();
    m_pages.clear();
    return written;
}

void PrintJobPdfEngine::updateState(const QPaintEngineState& state) {
    // Only the parts flagged as changed are read; the others keep their last value.
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) m_pen = state.pen();
    if (flags & DirtyBrush) m_brush = state.brush();
    if (flags & DirtyTransform) m_transform = state.transform();
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
        QPainter* p = painter();
        m_clipOn = p && p->hasClipping();
        // The clip is stored in device units, with the transform in force now. Later changes of
        // the transform therefore do not move it, and withClip() needs only m_toPage.
        m_clip = m_clipOn ? p->combinedTransform().map(p->clipPath()) : QPainterPath();
    }
}

// The lower case operator sets the colour for fills and text, the upper case one the colour for
// strokes.
void PrintJobPdfEngine::putColour(const QColor& c, bool stroke) {
    const QColor rgb = c.toRgb();
    QByteArray& out = m_pages.back().content;
    out += num(rgb.redF()) + ' ' + num(rgb.greenF()) + ' ' + num(rgb.blueF()) + (stroke ? " RG\n" : " rg\n");
}

// Both QTransform and PDF multiply row vectors, so the six numbers go out in Qt's own order. The
// operator is "cm" for the coordinate system or "Tm" for the text matrix.
void PrintJobPdfEngine::putTransform(const QTransform& t, const char* op) {
    m_pages.back().content += num(t.m11()) + ' ' + num(t.m12()) + ' ' + num(t.m21()) + ' ' + num(t.m22()) + ' ' +
                              num(t.dx()) + ' ' + num(t.dy()) + ' ' + op + '\n';
}

// Expects a path already in page points, and only describes it: the caller must follow with a
// painting or clipping operator.
void PrintJobPdfEngine::putPath(const QPainterPath& path) {
    QByteArray& out = m_pages.back().content;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = e;
            out += num(e.x) + ' ' + num(e.y) + " m\n";
            break;
        case QPainterPath::LineToElement:
            // A line back to the start of the subpath is written as a close, so that the stroke
            // gets a proper join there instead of two caps.
            if (QPointF(e) == start && i > 0) out += "h\n";
            else out += num(e.x) + ' ' + num(e.y) + " l\n";
            break;
        case QPainterPath::CurveToElement:
            // Qt keeps a cubic curve as three elements, the first control point and two data
            // elements. They are written together and the index skips the two already used.
            if (i + 2 < path.elementCount()) {
                const QPainterPath::Element c2 = path.elementAt(i + 1), to = path.elementAt(i + 2);
                out += num(e.x) + ' ' + num(e.y) + ' ' + num(c2.x) + ' ' + num(c2.y) + ' ' + num(to.x) + ' ' +
                       num(to.y) + " c\n";
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

// Runs the drawing inside the current clip. A PDF clip can only be narrowed, never widened, so it
// is set between q and Q; without the Q everything later on the page would be cut too. The "n"
// ends the path without painting it.
void PrintJobPdfEngine::withClip(const std::function<void()>& draw) {
    if (!m_clipOn) {
        draw();
        return;
    }
    m_pages.back().content += "q\n";
    putPath(m_toPage.map(m_clip));
    m_pages.back().content += m_clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    draw();
    m_pages.back().content += "Q\n";
}

// Common end of drawPath(), drawPolygon() and drawAsOutline(). The path comes in painter units;
// the fill rule is a parameter because a polygon's mode decides it, not the path.
void PrintJobPdfEngine::paintPath(const QPainterPath& path, const QBrush& brush, const QPen& pen, Qt::FillRule rule) {
    const bool fill = brush.style() != Qt::NoBrush && brush.color().alpha() > 0;
    const bool stroke = pen.style() != Qt::NoPen && pen.color().alpha() > 0;
    if ((!fill && !stroke) || path.isEmpty()) return;
    const QTransform toPage = m_transform * m_toPage;
    withClip([&] {
        QByteArray& out = m_pages.back().content;
        out += "q\n";
        if (fill) putColour(brush.color(), false);
        if (stroke) {
            putColour(pen.color(), true);
            // A cosmetic pen keeps its width in device units whatever the painter's scale.
            const double scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(m_transform.determinant()));
            // A pen of 10 units under a painter scale of 2 has determinant 4, hence factor 2: 20
            // device units, or 4.8 points at 300 dots per inch.
            const double width = pen.widthF() * scale / m_devicePerPoint;
            out += num(width) + " w\n";
            // PDF numbers the caps 0 butt, 1 round, 2 square, and the joins 0 mitre, 1 round, 2
            // bevel.
            out += QByteArray::number(pen.capStyle() == Qt::RoundCap ? 1 : pen.capStyle() == Qt::SquareCap ? 2 : 0) +
                   " J " +
                   QByteArray::number(pen.joinStyle() == Qt::RoundJoin ? 1 : pen.joinStyle() == Qt::BevelJoin ? 2 : 0) +
                   " j\n";
            if (pen.style() != Qt::SolidLine) {
                QByteArray dashes;
                // Qt gives dashes in multiples of the pen width, PDF wants lengths. The minimum of
                // 0.24 points keeps a zero-width pen from producing a pattern of zeros, which PDF
                // forbids: 4 and 2 become 0.96 and 0.48.
                const double unit = std::max(width, 72.0 / 300);
                for (qreal d : pen.dashPattern()) dashes += num(d * unit) + ' ';
                out += '[' + dashes.trimmed() + "] 0 d\n";
            }
        }
        // The points are mapped here rather than through "cm", which would scale the line width
        // and the dashes a second time.
        putPath(toPage.map(path));
        const bool evenOdd = rule == Qt::OddEvenFill;
        // B fills and strokes in one step, f only fills, S only strokes; the star selects the
        // even-odd rule.
        out += fill && stroke ? (evenOdd ? "B*\n" : "B\n") : fill ? (evenOdd ? "f*\n" : "f\n") : "S\n";
        out += "Q\n";
    });
}

void PrintJobPdfEngine::drawPath(const QPainterPath& path) { paintPath(path, m_brush, m_pen, path.fillRule()); }

void PrintJobPdfEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
    if (pointCount < 2) return;
    QPainterPath path(points[0]);
    for (int i = 1; i < pointCount; ++i) path.lineTo(points[i]);
    if (mode != PolylineMode) path.closeSubpath();
    // A polyline stays open and gets an empty brush, so it is stroked but not filled.
    paintPath(path, mode != PolylineMode ? m_brush : QBrush(), m_pen, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
}

void PrintJobPdfEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void PrintJobPdfEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) {
    if (image.isNull() || r.isEmpty()) return;
    // The part asked for is widened to whole pixels and then held within the image.
    const QRect source = sr.toAlignedRect() & image.rect();
    // The key joins the image's cache key with the part drawn, so a logo repeated on each page is
    // stored once and only referred to again.
    const qint64 key = image.cacheKey() ^ (qint64(source.x()) << 48) ^ (qint64(source.y()) << 32) ^
                       (qint64(source.width()) << 16) ^ source.height();
    int index = m_pictureOfImage.value(key, -1);
    if (index < 0) {
        const QImage part = source == image.rect() ? image : image.copy(source);
        const bool alpha = part.hasAlphaChannel();
        // These formats fix the byte order as red, green, blue whatever the machine, and their
        // colours are not multiplied by alpha, as a PDF soft mask expects.
        const QImage rgba = part.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        Picture picture;
        picture.width = rgba.width();
        picture.height = rgba.height();
        picture.resource = "Im" + QByteArray::number(int(m_pictures.size()) + 1);
        // Copied row by row because QImage pads its rows to four bytes: five RGB pixels fill 15
        // bytes of a row of 16, and the padding must not enter the picture.
        for (int y = 0; y < rgba.height(); ++y) {
            const uchar* line = rgba.constScanLine(y);
            if (!alpha) {
                picture.rgb.append(reinterpret_cast<const char*>(line), rgba.width() * 3);
                continue;
            }
            // PDF keeps transparency in a picture of its own, so each pixel is split into three
            // colour bytes and one alpha byte.
            for (int x = 0; x < rgba.width(); ++x) {
                picture.rgb.append(reinterpret_cast<const char*>(line + x * 4), 3);
                picture.alpha.append(char(line[x * 4 + 3]));
            }
        }
        index = int(m_pictures.size());
        m_pictures.push_back(std::move(picture));
        m_pictureOfImage.insert(key, index);
    }
    // The picture's unit square, its first row at the top of `r`.
    const QTransform place = QTransform(r.width(), 0, 0, -r.height(), r.left(), r.bottom()) * m_transform * m_toPage;
    withClip([&] {
        m_pages.back().content += "q\n";
        // PDF draws a picture into the unit square with its first row at y = 1. For `r` from 10 to
        // 50 that gives 50 - 40 = 10, the top edge.
        putTransform(place, "cm");
        m_pages.back().content += '/' + m_pictures[index].resource + " Do\nQ\n";
    });
}

// Two caches in a row: from the font's key, which includes its size, to the index, and from the
// face to the index. Several sizes of one face thus share one file. A result of -1 is remembered
// as well, so a font that cannot be used is tried once, and its text is drawn as outlines.
int PrintJobPdfEngine::fileFor(const QFont& font) {
    const QString key = font.key();
    auto known = m_fileOfFont.constFind(key);
    if (known != m_fileOfFont.constEnd()) return *known;
    const QRawFont raw = QRawFont::fromFont(font);
    int index = -1;
    if (raw.isValid()) {
        const QString face = raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.weight()) +
                             u'\n' + QString::number(int(raw.style()));
        // Bold was asked for but the face found is lighter. Such a font gets an entry of its own,
        // because drawRun() has to thicken its strokes while the regular text of the same face
        // stays as it is.
        const bool synthesisedBold = font.bold() && raw.weight() < QFont::DemiBold;
        const QString faceKey = face + (synthesisedBold ? QStringLiteral("\nbold") : QString());
        index = m_fileOfFace.value(faceKey, -1);
        if (index < 0) {
            if (auto ttf = TrueTypeFont::from(raw)) {
                index = int(m_files.size());
                m_files.push_back(FontFile{std::move(*ttf), {}, synthesisedBold});
                m_fileOfFace.insert(faceKey, index);
            }
        }
    }
    m_fileOfFont.insert(key, index);
    return index;
}

// Gives a character its font slot and byte. A PDF font of this kind has one-byte codes, so a file
// may need several slots: one for the characters of code page 1252 and others, filled in order of
// appearance, for the rest.
std::optional<std::pair<int, uchar>> PrintJobPdfEngine::codeFor(int file, char32_t c) {
    FontFile& f = m_files[file];
    const quint32 glyph = f.font.glyphFor(c);
    // Glyph 0 is the font's "missing" glyph; without a code the caller draws the character as an
    // outline.
    if (glyph == 0) return std::nullopt;
    // Every code handed out passes here, since writeDocument() takes the widths from the character
    // range and the subset from the glyphs. It works with the slot's index because newSlot() may
    // move the vector's elements.
    auto use = [&](int slot, uchar code) {
        FontSlot& s = m_slots[slot];
        s.characters[code] = c;
        s.first = std::min(s.first, int(code));
        s.last = std::max(s.last, int(code));
        f.glyphs.insert(glyph);
        return std::make_pair(slot, code);
    };
    auto newSlot = [&](bool codePage) {
        FontSlot s;
        s.file = file;
        s.codePage = codePage;
        s.resource = "F" + QByteArray::number(int(m_slots.size()) + 1);
        m_slots.push_back(s);
        return int(m_slots.size()) - 1;
    };
    if (const uchar byte = cp1252(c)) {
        for (int i = 0; i < int(m_slots.size()); ++i)
            if (m_slots[i].file == file && m_slots[i].codePage) return use(i, byte);
        return use(newSlot(true), byte);
    }
    // Slots are searched in order of creation. A new one is made only when the earlier ones are
    // full, so a character is found where it was first put and does not get a second code.
    for (int i = 0; i < int(m_slots.size()); ++i) {
        FontSlot& s = m_slots[i];
        if (s.file != file || s.codePage) continue;
        if (auto it = s.codes.constFind(c); it != s.codes.constEnd()) return use(i, uchar(*it));
        // Codes run from 1 to 255; at 256 the slot is full and the search goes on.
        if (s.next < 256) {
            s.codes.insert(c, s.next);
            return use(i, uchar(s.next++));
        }
    }
    // Numbering starts at 1, so the character in hand takes 1 and the next new one 2.
    const int slot = newSlot(false);
    m_slots[slot].codes.insert(c, 1);
    m_slots[slot].next = 2;
    return use(slot, 1);
}

void PrintJobPdfEngine::drawRun(int slot, const QByteArray& codes, const QTransform& textToPage, double spacing,
                                bool fakeBold, double pixelSize) {
    const QColor colour = m_pen.color();
    withClip([&] {
        QByteArray& out = m_pages.back().content;
        out += "BT\n";
        putColour(colour, false);
        if (fakeBold) {
            putColour(colour, true);
            out += num(pixelSize * 0.03 / m_devicePerPoint) + " w 2 Tr\n";
        }
        // The font is selected at size one because the text matrix already carries the real size.
        out += '/' + m_slots[slot].resource + " 1 Tf\n";
        if (spacing != 0) out += num(spacing) + " Tc\n";
        putTransform(textToPage, "Tm");
        out += hex(codes) + " Tj\nET\n";
    });
}

void PrintJobPdfEngine::drawAsOutline(const QString& text, const QFont& font, double pixelSize, const QPointF& at) {
    // The outline at a size of 1,000 pixels, scaled to the text's: a path takes a font's
    // size in the screen's pixels, not the page's.
    QFont big = font;
    big.setPixelSize(1000);
    QPainterPath path;
    path.addText(QPointF(0, 0), big, text);
    // For text of 50 pixels the factor is 0.05. The result is still in painter units, as
    // paintPath() expects.
    const double k = pixelSize / 1000;
    const QPainterPath placed = QTransform(k, 0, 0, k, at.x(), at.y()).map(path);
    // Text takes the colour of the pen, so that colour becomes the brush and no pen is passed.
    paintPath(placed, QBrush(m_pen.color()), QPen(Qt::NoPen), Qt::WindingFill);
}

// Writes one item of laid-out text: finds the font file, gives each character a code, then draws
// stretches of equal slot together. The position `p` is the left end of the baseline.
void PrintJobPdfEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    const QString text = textItem.text();
    if (text.isEmpty() || m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0) return;
    const QFont font = textItem.font();
    const double dpi = std::max(1, m_writer.resolution());
    // A font set in points reports no pixel size; 12 points at 300 dots per inch make 50 pixels.
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
    // Measured for the paint device, so that the advances are in the same units as `p`.
    const QFontMetricsF metrics(font, paintDevice());
    const int file = fileFor(font);
    const auto points = codePoints(text);

    // Each character's slot and code, once (nullopt: no font of the text has it).
    std::vector<std::optional<std::pair<int, uchar>>> codes;
    codes.reserve(points.size());
    // With no usable file every entry is empty and the whole text goes out as outlines.
    for (const auto& point : points) codes.push_back(file >= 0 ? codeFor(file, point.first) : std::nullopt);
    auto slotOf = [&](size_t k) { return codes[k] ? codes[k]->first : -1; };

    // Runs of characters of one slot (or of none: drawn as outlines), each placed where
    // the painter's layout put it and spaced to the width the layout gave it.
    for (size_t i = 0, j = 0; i < points.size(); i = j) {
        // A run ends where the slot changes: "Año Ж1" gives "Año " from the code page slot, "Ж"
        // from another and "1" from the first again, three runs in all.
        const int slot = slotOf(i);
        QByteArray run;
        for (j = i; j < points.size() && slotOf(j) == slot; ++j)
            if (codes[j]) run.append(char(codes[j]->second));
        // The runs count code points, but the text is cut by UTF-16 index, which differs after a
        // surrogate pair.
        const int from = points[i].second;
        const int to = j < points.size() ? points[j].second : int(text.size());
        // Measured from the start of the text rather than added up run by run, so differences in
        // width do not pile up.
        const double x = from == 0 ? 0 : metrics.horizontalAdvance(text.left(from));
        const QPointF at(p.x() + x, p.y());
        if (slot < 0) {
            drawAsOutline(text.mid(from, to - from), font, pixelSize, at);
            continue;
        }
        const FontFile& f = m_files[m_slots[slot].file];
        double natural = 0;
        for (size_t k = i; k < j; ++k) natural += f.font.width(f.font.glyphFor(points[k].first));
        natural = natural / 1000 * pixelSize;
        // The font's own widths and the layout's may differ. If ten characters at 50 pixels
        // measure 250 by the font but 255 in the layout, each gets 0.5 pixels more, which is 0.01
        // of the font size.
        const double laidOut = metrics.horizontalAdvance(text.mid(from, to - from));
        // Character spacing in text space units (one is the font's size).
        const double spacing = std::abs(laidOut - natural) > 0.01 ? (laidOut - natural) / double(j - i) / pixelSize : 0;
        drawRun(slot, run, textMatrix(pixelSize, at) * m_transform * m_toPage, spacing, f.synthesisedBold, pixelSize);
    }
}

// Writes the document in one pass. All object numbers are given out first, because pages and
// resources refer to objects that come later. Two pages, one embedded font file with one slot, and
// one picture take 5 to 8, 9, 10 to 11 and 12 to 13, leaving `next` at 14. The numbering here and
// the writing below must stay in step, or references point to the wrong objects.
bool PrintJobPdfEngine::writeDocument() {
    // Object numbers: 1 catalogue, 2 page tree, 3 information, 4 resources; then the pages
    // (page and content), the fonts (per file its program; per slot its dictionary and
    // descriptor) and the pictures (picture and mask).
    int next = 5;
    std::vector<int> pageObject, contentObject;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        pageObject.push_back(next++);
        contentObject.push_back(next++);
    }
    std::vector<int> programObject;
    // Zero marks a file whose program is not embedded; the descriptor then leaves out its
    // reference.
    for (const FontFile& f : m_files) programObject.push_back(f.font.hasOutlines() ? next++ : 0);
    std::vector<int> slotObject;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        slotObject.push_back(next);
        next += 2;
    }
    std::vector<int> pictureObject;
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        pictureObject.push_back(next);
        next += 2;
    }

    // The four bytes above 127 in the second line tell transfer programs that the file is binary.
    QByteArray doc("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    std::vector<qint64> offsets(next, 0);
    qint64 written = 0;
    bool ok = true;
    // A short write is written on until the device answers with its error (a full disk
    // takes part of a block, then refuses), so the caller can tell why.
    auto flush = [&] {
        for (qsizetype at = 0; ok && at < doc.size();) {
            const qint64 n = m_out->write(doc.constData() + at, doc.size() - at);
            if (n <= 0) ok = false;
            else at += n;
        }
        // Counted even after a failed write; the result is false by then, so the offsets no longer
        // matter.
        written += doc.size();
        doc.clear();
    };
    auto object = [&](int n, const QByteArray& body) {
        // An object's position is what has been flushed plus what still waits in the buffer. The
        // device's own position is not asked for, so it need not support seeking.
        offsets[n] = written + doc.size();
        doc += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
        // The buffer is emptied once it passes one mebibyte, so a long document is not held a
        // second time in memory.
        if (doc.size() > (1 << 20)) flush();
    };
    // /Length must be that of the compressed data, so the packing comes before the dictionary is
    // completed.
    auto stream = [&](int n, QByteArray dictionary, const QByteArray& data) {
        const QByteArray packed = deflated(data);
        dictionary += " /Filter /FlateDecode /Length " + QByteArray::number(packed.size());
        object(n, "<<" + dictionary + " >>\nstream\n" + packed + "\nendstream");
    };

    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int n : pageObject) kids += QByteArray::number(n) + " 0 R ";
    object(2, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(int(m_pages.size())) + " >>");
    object(3, "<< /Title " + pdfText(m_writer.title()) + " /Creator " + pdfText(m_writer.creator()) +
                  " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss").toLatin1() +
                  "Z) >>");
    QByteArray fonts, pictures;
    for (size_t i = 0; i < m_slots.size(); ++i)
        fonts += '/' + m_slots[i].resource + ' ' + QByteArray::number(slotObject[i]) + " 0 R ";
    for (size_t i = 0; i < m_pictures.size(); ++i)
        pictures += '/' + m_pictures[i].resource + ' ' + QByteArray::number(pictureObject[i]) + " 0 R ";
    // One resource dictionary serves all pages, which is why slot and picture names are numbered
    // through the whole document.
    object(4, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fonts + ">> /XObject << " + pictures + ">> >>");

    for (size_t i = 0; i < m_pages.size(); ++i) {
        const QSizeF size = m_pages[i].size;
        object(pageObject[i], "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(size.width()) + ' ' +
                                  num(size.height()) + "] /Resources 4 0 R /Contents " +
                                  QByteArray::number(contentObject[i]) + " 0 R >>");
        stream(contentObject[i], "", m_pages[i].content);
    }

    std::vector<QByteArray> fontNames;
    for (size_t i = 0; i < m_files.size(); ++i) {
        const FontFile& f = m_files[i];
        QByteArray name = f.font.postScriptName().toLatin1();
        if (f.font.hasOutlines()) {
            // Possible only now that drawing is over and the set of glyphs is complete.
            const QByteArray program = f.font.subset(f.glyphs);
            // The subset's tag: six capitals from the glyphs it holds.
            QByteArray seed = name;
            for (quint32 g : f.glyphs) seed += QByteArray::number(g) + ',';
            // Hashing the name and the glyphs gives the same tag for the same subset. A digest
            // byte of 200 leaves 18 when divided by 26, the letter S.
            const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Sha1);
            QByteArray tag;
            for (int k = 0; k < 6; ++k) tag += char('A' + uchar(digest[k]) % 26);
            name = tag + '+' + name;
            // /Length1 is the size of the font program before compression, unlike /Length.
            stream(programObject[i], " /Length1 " + QByteArray::number(program.size()), program);
        }
        fontNames.push_back(name);
    }

    for (size_t i = 0; i < m_slots.size(); ++i) {
        const FontSlot& s = m_slots[i];
        const FontFile& f = m_files[s.file];
        const int first = std::min(s.first, 255), last = std::max(s.last, first);
        QByteArray widths;
        // PDF expects one width for each code from first to last, gaps included: 65 to 67 needs
        // three. Codes without a character get 0.
        for (int code = first; code <= last; ++code) {
            const char32_t c = s.codePage ? cp1252Character(code) : s.characters[code];
            widths += QByteArray::number(c ? f.font.width(f.font.glyphFor(c)) : 0) + ' ';
        }
        QByteArray encoding = "/WinAnsiEncoding";
        if (!s.codePage) {
            // Outside the code page each code is tied to its character by glyph name, as in "1
            // /uni0416 ", and unused codes are left out.
            QByteArray differences;
            for (int code = first; code <= last; ++code)
                differences += s.characters[code] ? QByteArray::number(code) + " /" + glyphName(s.characters[code]) + ' '
                                                  : QByteArray();
            encoding = "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [" + differences.trimmed() + "] >>";
        }
        object(slotObject[i], "<< /Type /Font /Subtype /TrueType /BaseFont /" + fontNames[s.file] +
                                  " /FirstChar " + QByteArray::number(first) + " /LastChar " +
                                  QByteArray::number(last) + " /Widths [" + widths.trimmed() + "] /Encoding " +
                                  encoding + " /FontDescriptor " + QByteArray::number(slotObject[i] + 1) + " 0 R >>");
        // 32 says the font uses the standard Latin set, 1 that its pitch is fixed, 64 that it is
        // italic; a fixed italic font gives 97.
        const int flags = 32 | (f.font.fixedPitch() ? 1 : 0) | (f.font.italic() ? 64 : 0);
        const QRectF box = f.font.box();
        QByteArray descriptor = "<< /Type /FontDescriptor /FontName /" + fontNames[s.file] + " /Flags " +
                                QByteArray::number(flags) + " /FontBBox [" + num(box.left()) + ' ' + num(box.top()) +
                                ' ' + num(box.right()) + ' ' + num(box.bottom()) + "] /ItalicAngle " +
                                num(f.font.italicAngle()) + " /Ascent " + QByteArray::number(f.font.ascent()) +
                                " /Descent " + QByteArray::number(f.font.descent()) + " /CapHeight " +
                                QByteArray::number(f.font.capHeight()) + " /StemV 80";
        // Without an embedded program the reader has to find a font by the name given.
        if (programObject[s.file]) descriptor += " /FontFile2 " + QByteArray::number(programObject[s.file]) + " 0 R";
        object(slotObject[i] + 1, descriptor + " >>");
    }

    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const Picture& pic = m_pictures[i];
        const QByteArray size = " /Width " + QByteArray::number(pic.width) + " /Height " + QByteArray::number(pic.height);
        QByteArray dictionary = " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
        if (!pic.alpha.isEmpty()) dictionary += " /SMask " + QByteArray::number(pictureObject[i] + 1) + " 0 R";
        stream(pictureObject[i], dictionary, pic.rgb);
        // The mask's number was reserved for every picture, so an opaque one fills it with a null
        // object; otherwise the cross-reference table would point to nothing.
        if (!pic.alpha.isEmpty())
            stream(pictureObject[i] + 1, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                   pic.alpha);
        else
            object(pictureObject[i] + 1, "null");
    }

    // Taken before the table is added, since startxref must give the position of the word "xref"
    // itself.
    const qint64 xref = written + doc.size();
    doc += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    // Every entry must be exactly 20 bytes long, because readers compute its place: ten digits, a
    // space, five digits, a space, the letter, a space and the line end. Offset 1234 becomes
    // 0000001234.
    for (int n = 1; n < next; ++n) doc += QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    doc += "trailer\n<< /Size " + QByteArray::number(next) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    // The last part goes out here, so the result can be known only after this call.
    flush();
    return ok;
}
