/*
 * Builds the text page of a cheque as a list of lines and sends it through a character printer job
 * into a file named after the cheque's number. Position is everything here: lines are counted from
 * the top and columns made with blanks, so a line added or removed moves all that follows. The
 * folder check is separate and is not repeated by the writing step, so it belongs before the run.
 */
#include "ChequeTextFile.h"

#include "clases/print/cDOSPrint.h"

#include <QDir>
#include <QFileInfo>

namespace cheques {

namespace {

// Line 2's date by the installation.
QString dateLine(const ChequeData& c, const FieldSettings& s) {
    const QString day = dayOf(c.date), month = monthNameOf(c.date), year = yearOf(c.date);
    const QString words = day + QStringLiteral(" de ") + month + QStringLiteral(" del ") + year;
    if (s.installation.isClient({"0340"})) return QStringLiteral("Choluteca, ") + words;
    if (s.installation.isClient({"0498"})) return QStringLiteral("Guatemala, ") + words;
    if (s.installation.isClient({"0309"})) return day + QStringLiteral(" de ") + month + QString(25, u' ') + year;
    return words;
}

// Client 0015 has the asterisks after the figure, to 26 characters; the others have them before
// it, to the width set by the installation.
QString amountText(const ChequeData& c, const FieldSettings& s) {
    const QString f = figure(c.nmontomovi);
    if (s.installation.isClient({"0015"})) return padRight(f, 26, u'*');
    return padLeft(f, figureWidth(s), u'*');
}

// The text is cut before it is padded, so a long description cannot push the amounts out of their
// columns.
QString column(const QString& text, int width, bool right) {
    const QString cut = text.left(width);
    return right ? padLeft(cut, width, u' ') : padRight(cut, width, u' ');
}

}  // namespace

// The checks go from the general to the particular, and the first that fails gives the message.
// For "/srv/cheques/mayo" the first folder tested is "/srv", then the whole path.
QString folderProblem(const QString& folder) {
    const QString path = folder.trimmed();
    if (path.isEmpty()) return QStringLiteral("La Ruta y el Nombre del Documento no pueden estar Vacíos ni ser Nulos");
    if (!QDir::isAbsolutePath(path)) return QStringLiteral("No especificó el Drive");
    // The path's first folder stands for the drive.
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // The root folder alone has no parts, so it skips the first-folder test and goes straight to
    // the last one.
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty() && !QFileInfo(QDir::rootPath() + parts.front()).isDir()) return QStringLiteral("El Drive especificado no es Válido");
    // The files go inside the folder itself (chequeFileName adds the separator), so the
    // whole text must name a folder.
    if (!QFileInfo(clean).isDir()) return QStringLiteral("El Directorio especificado no es Válido");
    return QString();
}

QString proposedFolder(const QString& crutatrans) { return crutatrans.trimmed().isEmpty() ? QDir::homePath() : crutatrans.trimmed(); }

// Number 1234 in "/srv/cheques" gives "/srv/cheques/1234.TXT"; the number is not padded with
// zeros.
QString chequeFileName(const QString& folder, qint64 number) {
    QString f = folder.trimmed();
    if (!f.endsWith(u'/') && !f.endsWith(QDir::separator())) f += u'/';
    return f + QString::number(number) + QStringLiteral(".TXT");
}

QStringList textFileLines(const ChequeData& cheque, const std::vector<DetailLine>& lines, const FieldSettings& s,
                          const QString& runEntry) {
    QStringList out;
    out << QString() << QString(40, u' ') + dateLine(cheque, s) << QString();
    const QString name = singleBlanks(cheque.cbenefbanc.trimmed().toUpper());
    // The figure begins at character 53; a longer name keeps one blank before it.
    const int blanks = std::max(1, 52 - 5 - int(name.size()));
    // A name of 20 characters gets 27 blanks: 5 + 20 + 27 = 52. From 47 characters on, the figure
    // moves to the right.
    out << QString(5, u' ') + name + QString(blanks, u' ') + amountText(cheque, s);
    for (int i = 5; i <= 14; ++i) out << QString();
    out << QString(45, u' ') + QStringLiteral("Cheque: ") + QString::number(cheque.nnumdocume);
    const QString text = descriptionBlockText(cheque, runEntry);
    // The 64 characters are counted without the margin and the "$CON$" prefix. A text of 150 gives
    // slices of 64, 64 and 22; an empty text gives no line.
    for (int at = 0; at < text.size(); at += 64) out << QString(7, u' ') + QStringLiteral("$CON$") + text.mid(at, 64);
    out << QString();
    // Ledger lines after the eighth are left off the page, with no mark that more exist.
    for (size_t i = 0; i < lines.size() && i < 8; ++i) {
        const DetailLine& d = lines[i];
        const QString amount = detailFigure(d.amount, s).trimmed();
        // Both amount columns are written for each line, the unused one as 18 blanks, so that
        // credits stay aligned to the right of debits.
        out << QString(2, u' ') + column(d.ccuentacon.trimmed(), 16, false) + QString(2, u' ') + column(d.cdescripci.trimmed(), 30, false) +
                   QString(2, u' ') + column(d.debit ? amount : QString(), 18, true) + QString(4, u' ') +
                   column(d.debit ? QString() : amount, 18, true);
    }
    while (out.size() < 27) out << QString();
    out << QString(15, u' ') + s.user.trimmed();
    return out;
}

bool imprimir_archivo(const ChequeData& cheque, const std::vector<DetailLine>& lines, const FieldSettings& s,
                      const QString& runEntry, const QString& folder, QString* error) {
    cDOSPrint job;
    job.paperlenght = kTextFileLines;
    // The literal is split because "\x1bC" would be read as one longer hexadecimal escape, C being
    // a hex digit.
    job.startconfstring = QByteArray("\x1b" "C") + char(33);
    // The page's lines already carry their own blanks and empty lines, so a margin here would
    // shift the whole form.
    job.leftmargin = job.topmargin = job.bottommargin = 0;
    job.clear();
    for (const QString& line : textFileLines(cheque, lines, s, runEntry)) job.writeln(line);
    job.eject();
    if (job.printtofile(chequeFileName(folder, cheque.nnumdocume))) return true;
    if (error) *error = job.lastError();
    return false;
}

}  // namespace cheques
