/*
 * Lays a cheque out as lines of text in a print job. compose sets the job up, then Walk takes the
 * layout's fields in order, feeding lines down to each field's row and padding with blanks to its
 * column. Single texts come from get_campo, while the description and detail blocks write several
 * lines themselves. The fields must arrive sorted by row, because the job only moves down. The
 * graphic copy is gathered in the same pass.
 */
#include "ChequeComposer.h"

#include "clases/print/cDOSPrint.h"

#include <algorithm>
#include <cstdlib>

namespace cheques {

namespace {

const QString kBelowPage =
    QStringLiteral("El formato de cheques es incorrecto, el número de fila de un parametro excede el tamaño del cheque");
const QString kRowPassed = QStringLiteral("Formato de cheque erroneo");
constexpr char kEsc = '\x1b';

// These columns have no place of their own in the walk; they are printed inside the block that
// field 07 starts.
bool isDetailColumn(const QString& code) { return code == u"08" || code == u"09" || code == u"10"; }
bool isDetailField(const QString& code) { return code == u"07" || isDetailColumn(code); }

// The marks of a field: this system's bold and condensed switches, or client 0046's
// printer codes for the fields themselves.
QString marks(const LayoutField& f, bool printerCodes) {
    if (printerCodes)
        return QString::fromLatin1(f.bold ? "\x1b(s3B" : "\x1b(s0B") + QString::fromLatin1(f.condensed ? "\x1b(s16H" : "\x1b(s12H");
    // Both switches are written each time, on or off, so a field does not inherit the style of the
    // one before. Bold and not condensed gives "$BON$$COFF$".
    return QString::fromLatin1(f.bold ? "$BON$" : "$BOFF$") + QString::fromLatin1(f.condensed ? "$CON$" : "$COFF$");
}

// One pass over one cheque. Except for the entry text it holds references and a borrowed job, so
// it must not outlive the arguments of compose.
class Walk {
public:
    Walk(const ChequeLayout& l, const ChequeData& c, const std::vector<DetailLine>& lines, const FieldSettings& s,
         const QString& runEntry, cDOSPrint* job)
        : m_l(l), m_c(c), m_lines(lines), m_s(s), m_entry(runEntry), m_job(job), m_graphic(kGraphicLines, QString()) {
        // Gathered beforehand because the walk meets 07 without having seen the columns that
        // follow it.
        for (const LayoutField& f : l.fields)
            if (isDetailField(f.code)) m_detailColumns.push_back(f);
    }

    // The fields in layout order; the error's message, or empty.
    QString run() {
        const bool printerCodes = m_s.installation.isClient({"0046"});
        int previousRow = 0, count = 0;
        for (const LayoutField& f : m_l.fields) {
            // Tested before any line feed and before the detail columns are skipped, so a column
            // of the detail block below the page refuses the cheque too.
            if (f.row > m_l.ntotalines) return kBelowPage;
            if (isDetailColumn(f.code)) continue;
            while (m_job->npl() != f.row) {
                count = 0;
                // Blocks feed lines themselves. If three detail lines start on row 10, the job
                // ends on row 13, and a field placed on row 12 is refused here.
                if (m_job->npl() > f.row) return kRowPassed;
                m_job->writeln();
            }
            if (f.code == u"07") {
                detailBlock(f);
                // After detail lines the job stands at the start of a new line. Recording that row
                // with a count of 0 makes a field there take its column as it is, without the left
                // margin.
                previousRow = m_job->npl();
                count = 0;
                continue;
            }
            const QString text = get_campo(f.code, f.condensed, m_c, m_s);
            if (f.code == u"06") descriptionBlock(f);
            // The first field of a row is set off from the margin, the next ones by what is
            // already written. With margin 2, a 10-character text at column 5 gets 7 blanks and
            // brings count to 17; a field at column 30 then gets 13.
            const int blanks = f.row == previousRow ? std::abs(f.column - count) : m_l.nleftmargi + f.column;
            if (f.code != u"06") {
                m_job->write(marks(f, printerCodes) + QString(blanks, u' ') + text);
                toGraphic(f.row, QString(blanks, u' ') + text);
            }
            previousRow = f.row;
            // Marks are left out of the count, since they are switches and not text on the line.
            count += blanks + int(text.size());
        }
        return QString();
    }

    QStringList graphic() const { return m_l.caplforgra ? m_graphic : QStringList(); }

private:
    // Appends, so fields of one row join up on the same line. Rows past kGraphicLines are printed
    // but left out of the copy.
    void toGraphic(int row, const QString& text) {
        if (m_l.caplforgra && row >= 1 && row <= kGraphicLines) m_graphic[row - 1] += text;
    }

    void descriptionBlock(const LayoutField& f) {
        const QString text = descriptionBlockText(m_c, m_entry);
        const bool c0385 = m_s.installation.isClient({"0385"});
        const int width = f.condensed ? (c0385 ? 77 : 104) : 64;
        const int pieces = m_s.installation.isClient({"0035", "0030", "0225"}) ? 4 : 2;
        const QString blanks(m_l.nleftmargi + f.column, u' ');
        // Cuts by width alone, even inside a word. A condensed text of 150 characters at width 104
        // gives pieces of 104 and 46; whatever exceeds the allowed pieces is not printed.
        for (int p = 0; p < pieces && p * width < text.size(); ++p) {
            const QString piece = text.mid(p * width, width);
            m_job->write(blanks + marks(f, false) + piece);
            m_job->writeln();
            toGraphic(f.row + p, blanks + piece);
        }
    }

    void detailBlock(const LayoutField& f) {
        const QString m = marks(f, false);
        m_job->write(m);
        // Ledger lines beyond this limit are not printed, and nothing reports them.
        const int most = m_s.installation.isClient({"0385"}) ? std::min(m_l.ndetalines, 7) : m_l.ndetalines;
        for (int i = 0; i < most && i < int(m_lines.size()); ++i) {
            const DetailLine& d = m_lines[size_t(i)];
            const QString debit = d.debit ? detailFigure(d.amount, m_s) : QString();
            const QString credit = d.debit ? QString() : detailFigure(d.amount, m_s);
            QString line;
            for (const LayoutField& column : m_detailColumns) {
                const QString value = column.code == u"07"   ? d.ccuentacon.trimmed()
                                      : column.code == u"08" ? d.cdescripci.trimmed()
                                      : column.code == u"09" ? debit
                                                             : credit;
                // Columns count from the start of the line, without the margin. A value that runs
                // past the next column is not cut: at 23 characters, a column at 20 gets no blanks
                // and follows directly.
                line += QString(std::max(0, column.column - int(line.size())), u' ') + value;
            }
            m_job->write(m + line);
            m_job->writeln();
            toGraphic(f.row + i, line);
        }
    }

    const ChequeLayout& m_l;
    const ChequeData& m_c;
    const std::vector<DetailLine>& m_lines;
    const FieldSettings& m_s;
    const QString m_entry;
    cDOSPrint* m_job;
    QStringList m_graphic;
    std::vector<LayoutField> m_detailColumns;
};

}  // namespace

QByteArray startBytes(int totalLines, const Installation& in) {
    // The length travels as a single byte, so the page lines plus three must fit in one: 33 lines
    // give the byte 36.
    const char length = char(totalLines + 3);
    if (in.isClient({"0046"})) return QByteArray() + kEsc + 'E' + ' ' + kEsc + '&' + length + 'P';
    return QByteArray() + kEsc + 'C' + length;
}

QString detailFigure(const Decimal& amount, const FieldSettings& s) { return padLeft(figure(amount), figureWidth(s), u' '); }

QString descriptionBlockText(const ChequeData& c, const QString& runEntry) {
    const QString entry = runEntry.trimmed().isEmpty() ? c.cnumasient.trimmed() : runEntry.trimmed();
    return (description(c) + QStringLiteral(" ,ASIENTO:") + entry).trimmed();
}

Composition compose(const ChequeLayout& layout, const ChequeData& cheque, const std::vector<DetailLine>& lines,
                    const FieldSettings& s, const QString& runEntry, bool copy, cDOSPrint* job) {
    job->paperlenght = layout.ntotalines;
    job->startconfstring = startBytes(layout.ntotalines, s.installation);
    job->leftmargin = job->topmargin = job->bottommargin = 0;
    // Walk compares field rows with the job's own line counter, so the job has to start empty.
    job->clear();
    Composition out;
    Walk walk(layout, cheque, lines, s, runEntry, job);
    // With cutigrafic set nothing is walked: the result is ok with an empty job, and the graphic
    // copy, if the layout has one, holds only empty lines.
    if (!layout.cutigrafic) {
        out.message = walk.run();
        if (!out.message.isEmpty()) {
            job->clear();   // nothing of a refused cheque is kept
            return out;
        }
        if (copy && s.installation.isClient({"0046"})) job->write(QStringLiteral(" Copia"));
    }
    out.graphic = walk.graphic();
    out.ok = true;
    return out;
}

}  // namespace cheques
