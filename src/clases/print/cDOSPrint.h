#pragma once
// The character printer: a print job of text lines for dot-matrix printers, sent to the
// printer as raw bytes. Callers set the page length and margins, write lines and eject
// pages; inside a text the marks "$BON$" / "$BOFF$" switch bold print on and off and
// "$CON$" / "$COFF$" condensed print, which become the printer's codes (Epson style:
// ESC E / ESC F, SI / DC2).
//
// The job's bytes: `startconfstring` first, then the lines, each ended by CR LF and
// preceded by `leftmargin` blanks; `topmargin` blank lines open every page; a page ends
// with a form feed (FF), by eject() or by itself once the page's last line
// (`paperlenght` - `bottommargin`) has been written. Text is encoded in code page 850,
// the printers' usual code page for Spanish text; characters it lacks print as '?'.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class cDOSPrint {
public:
    int paperlenght = 60;        // lines per page; 0 for no page breaks of its own
    QByteArray startconfstring;  // bytes sent to the printer before the text
    int leftmargin = 0;
    int topmargin = 0;
    int bottommargin = 0;

    cDOSPrint();

    // The number of the current line on the page (1 after clear() and after a page ends).
    int npl() const { return m_npl; }

    // Starts a new, empty job.
    void clear();
    // Adds text to the current line.
    void write(const QString& text);
    // Adds text (none: only ends the line) and ends the line.
    void writeln(const QString& text = {});
    // Ends the page. Right after a page that ended by itself, with nothing written since,
    // it does nothing: a caller that ejects after a full page gets no blank page.
    void eject();

    // The bytes of the job as they go to the printer.
    QByteArray bytes() const { return startconfstring + m_data; }
    // The job as it reads on paper: the lines of each page, margins included, without
    // the bold and condensed marks or other printer codes (for a PDF copy of the job).
    QList<QStringList> textPages() const;

    // Sends the job raw to the print queue `printerName` with `lp -d <queue> -o raw`
    // (spooler::submit, which takes only a valid queue name).
    bool print(const QString& printerName);
    // Writes the job's bytes to a file.
    bool printtofile(const QString& fileName);
    // Why the last print or printtofile failed.
    QString lastError() const { return m_lastError; }

private:
    void beginLine();
    void endPage(bool automatic);
    static QByteArray encoded(const QString& text);

    QByteArray m_data;
    QList<QStringList> m_pages;   // the text of the pages, the last one still open
    QString m_line;               // the text of the open line
    int m_npl = 1;
    bool m_pageStarted = false;   // the top margin of this page has been written
    bool m_lineOpen = false;      // the left margin of this line has been written
    bool m_pageHasOutput = false;
    bool m_lastEndedByItself = false;
    QString m_lastError;
};
