/*
 * Builds a character printer's job in two forms at once: m_data, the bytes for the printer, and
 * m_pages, the same lines as readable text. write() and writeln() feed both through beginLine(),
 * which adds the margins, and endPage() closes the page in both. The bytes leave through print()
 * or printtofile(), the text through textPages(). A change to how lines or pages are formed has to
 * touch both forms, or the two stop agreeing.
 */
#include "cDOSPrint.h"

#include "Spooler.h"

#include "services/WholeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

constexpr char kFormFeed = '\x0C';
const QByteArray kLineEnd("\r\n");

// Latin-1 0xA0..0xFF in code page 850.
constexpr unsigned char kCp850[96] = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE,
    0xAA, 0xF0, 0xA9, 0xEE, 0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA,
    0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8, 0xB7, 0xB5, 0xB6, 0xC7,
    0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA,
    0x9A, 0xED, 0xE8, 0xE1, 0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87,
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B, 0xD0, 0xA4, 0x95, 0xA2,
    0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

QByteArray codeOfMark(QStringView mark) {
    if (mark == u"BON") return QByteArray("\x1B" "E");
    if (mark == u"BOFF") return QByteArray("\x1B" "F");
    if (mark == u"CON") return QByteArray("\x0F");
    return QByteArray("\x12");  // COFF
}

const QRegularExpression& markPattern() {
    // Just these four words between dollar signs are marks; other text with a dollar sign, such as
    // "$100", prints as it stands.
    static const QRegularExpression marks(QStringLiteral("\\$(BON|BOFF|CON|COFF)\\$"));
    return marks;
}

// A text as it reads on paper: the marks and the control characters (printer codes
// written by the caller) left out.
QString readable(const QString& text) {
    QString out = text;
    out.remove(markPattern());
    out.removeIf([](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7F; });
    return out;
}

}  // namespace

cDOSPrint::cDOSPrint() { clear(); }

// Starts with one empty page, because the writing methods append to m_pages.last(). The margins
// and the page length are left as the caller set them.
void cDOSPrint::clear() {
    m_data.clear();
    m_pages = {QStringList()};
    m_line.clear();
    m_npl = 1;
    m_pageStarted = m_lineOpen = m_pageHasOutput = m_lastEndedByItself = false;
}

QByteArray cDOSPrint::encoded(const QString& text) {
    const QRegularExpression& marks = markPattern();
    QByteArray out;
    out.reserve(text.size());
    auto plain = [&out](QStringView part) {
        for (QChar ch : part) {
            // Codes below 0x80, control characters included, go out unchanged, so callers can
            // write printer codes directly. From 0xA0 to 0xFF the table is indexed from 0xA0:
            // U+00E1 reads entry 0x41. The rest, such as U+20AC, prints as '?'.
            char16_t u = ch.unicode();
            if (u < 0x80) out += char(u);
            else if (u >= 0xA0 && u <= 0xFF) out += char(kCp850[u - 0xA0]);
            else out += '?';
        }
    };
    // Copies the text between marks and puts each mark's code in its place: "$BON$Total$BOFF$"
    // gives ESC E, "Total", ESC F, while readable() gives "Total".
    qsizetype at = 0;
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        auto m = it.next();
        plain(QStringView(text).mid(at, m.capturedStart() - at));
        out += codeOfMark(m.capturedView(1));
        at = m.capturedEnd();
    }
    plain(QStringView(text).mid(at));
    return out;
}

// Does its work at the first write of a page and of a line, so margins are not emitted for a page
// or line nothing is written to. Later writes on the same open line add nothing here.
void cDOSPrint::beginLine() {
    if (!m_pageStarted) {
        m_pageStarted = true;
        for (int i = 0; i < topmargin; ++i) {
            m_data += kLineEnd;
            m_pages.last() << QString();
            // Top margin lines count toward the page length.
            ++m_npl;
        }
    }
    if (!m_lineOpen) {
        m_lineOpen = true;
        m_data += QByteArray(qMax(0, leftmargin), ' ');
        m_line = QString(qMax(0, leftmargin), u' ');
    }
}

// Leaves the line open for further writes. Text should hold a single line: a line break inside it
// reaches the printer but is not counted in m_npl.
void cDOSPrint::write(const QString& text) {
    beginLine();
    m_data += encoded(text);
    m_line += readable(text);
    m_pageHasOutput = true;
    m_lastEndedByItself = false;
}

void cDOSPrint::writeln(const QString& text) {
    write(text);
    m_data += kLineEnd;
    m_pages.last() << m_line;
    m_line.clear();
    m_lineOpen = false;
    ++m_npl;
    // m_npl is the number of the next line. With a length of 66, a top margin of 2 and a bottom
    // margin of 6, it is 3 at the first text line and 61 after the 58th, which ends the page. A
    // length of 0 or less turns automatic page ends off.
    if (paperlenght > 0 && m_npl > paperlenght - bottommargin) endPage(true);
}

void cDOSPrint::eject() {
    // A page that just filled up has already been fed, so a caller's eject right after it would
    // put out a blank sheet. After an explicit eject the flag is false, and a second one does feed
    // an empty page.
    if (m_lastEndedByItself && !m_pageHasOutput) return;
    endPage(false);
}

void cDOSPrint::endPage(bool automatic) {
    if (m_lineOpen) {
        m_data += '\r';  // back to the first column before the feed
        m_pages.last() << m_line;
        m_line.clear();
    }
    m_data += kFormFeed;
    m_pages << QStringList();
    m_npl = 1;
    m_pageStarted = m_lineOpen = m_pageHasOutput = false;
    m_lastEndedByItself = automatic;
}

QList<QStringList> cDOSPrint::textPages() const {
    // Works on a copy, so an open line shows in the result while the job can still be written to.
    QList<QStringList> pages = m_pages;
    if (m_lineOpen) pages.last() << m_line;
    // Removes one empty page at most; blank pages fed on purpose before it stay, and an empty job
    // still gives one page.
    if (pages.size() > 1 && pages.last().isEmpty()) pages.removeLast();   // the feed ending the last page
    return pages;
}

bool cDOSPrint::printtofile(const QString& fileName) {
    if (!WholeFile::save(fileName, bytes(), &m_lastError)) return false;
    m_lastError.clear();
    return true;
}

bool cDOSPrint::print(const QString& printerName) {
    QTemporaryFile job;
    if (!job.open() || job.write(bytes()) != bytes().size() || !job.flush()) {
        m_lastError = QStringLiteral("No se pudo preparar el trabajo de impresión: %1").arg(job.errorString());
        return false;
    }
    // Closing keeps the file on disk under its name; it is deleted when `job` goes out of scope,
    // after submit() has waited for the spooler.
    job.close();
    // The raw option asks the queue to pass the bytes on unconverted, which the escape codes need.
    // An empty printer name is refused by submit(), not sent to a default queue.
    if (!spooler::submit(printerName, {QStringLiteral("-o"), QStringLiteral("raw")}, job.fileName(), &m_lastError))
        return false;
    m_lastError.clear();
    return true;
}
