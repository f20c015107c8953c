#pragma once
// The paint engine of PrintJobPdfWriter: it keeps each page's drawing as PDF operators and
// writes the whole document (pages, fonts, pictures) to its device when the painting ends.
// Coordinates are turned into the page's points here, so the page content needs no
// transformation of its own: text matrices, paths and picture placements are written as
// they land on the page.
#include "TrueTypeFont.h"

#include <QBrush>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <functional>
#include <optional>
#include <vector>

class QPdfWriter;

class PrintJobPdfEngine final : public QPaintEngine {
public:
    PrintJobPdfEngine(QIODevice* out, const QPdfWriter& writer);
    ~PrintJobPdfEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    bool newPage();

    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override { return QPaintEngine::User; }

private:
    // A font file the document uses, and the glyphs its text draws with it.
    struct FontFile {
        TrueTypeFont font;
        QSet<quint32> glyphs;
        bool synthesisedBold = false;   // a bold text drawn with a regular face
    };
    // One simple font of a file: 256 codes. The first of each file is code page 1252; the
    // others give any other character a code of their own.
    struct FontSlot {
        int file = 0;
        bool codePage = true;
        QByteArray resource;            // its name in the pages' resources ("F3")
        char32_t characters[256] = {};  // a code's character
        QHash<char32_t, int> codes;     // a character's code (the other slots)
        int first = 256, last = -1;     // the codes used
        int next = 1;                   // the next free code (the other slots)
    };
    struct Page {
        QSizeF size;                    // points
        QByteArray content;
    };
    struct Picture {
        QByteArray resource;
        int width = 0, height = 0;
        QByteArray rgb, alpha;          // alpha empty when the picture is opaque
    };

    void startPage();
    void finishPage();
    // The path filled with `brush` and stroked with `pen` (either NoBrush / NoPen to leave it out).
    void paintPath(const QPainterPath& devicePath, const QBrush& brush, const QPen& pen, Qt::FillRule rule);
    void withClip(const std::function<void()>& draw);
    void putPath(const QPainterPath& pagePath);
    void putTransform(const QTransform& t, const char* op);
    void putColour(const QColor& c, bool stroke);
    int fileFor(const QFont& font);
    // The slot and code of a character in a file; nullopt when the file has no glyph for it.
    std::optional<std::pair<int, uchar>> codeFor(int file, char32_t character);
    void drawRun(int slot, const QByteArray& codes, const QTransform& textToPage, double spacing, bool fakeBold,
                 double pixelSize);
    void drawAsOutline(const QString& text, const QFont& font, double pixelSize, const QPointF& at);
    bool writeDocument();

    QIODevice* m_out;
    const QPdfWriter& m_writer;
    std::vector<Page> m_pages;
    QTransform m_toPage;                // device units to the page's points
    double m_devicePerPoint = 1;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;             // painter's coordinates to device units
    bool m_clipOn = false;
    QPainterPath m_clip;                // device units
    std::vector<FontFile> m_files;
    std::vector<FontSlot> m_slots;
    QHash<QString, int> m_fileOfFont;   // QFont::key() to m_files (-1: none usable)
    QHash<QString, int> m_fileOfFace;   // a face (family, style) to m_files
    std::vector<Picture> m_pictures;
    QHash<qint64, int> m_pictureOfImage;
};
