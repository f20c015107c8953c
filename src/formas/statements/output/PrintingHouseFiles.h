#pragma once
// The printing-house files of a statement run ("Generar Archivos Moore"): created once
// before the first member (met_archivomoore), each member's records appended by the
// writer of the run's layout, closed at the end of the run (terminar_reportes), and also
// when the run is cancelled or fails (the destructor closes whatever is still open).
//
//   layout 1  format 23 "ORTAMUVELA" (client 0186)  prefix_encabezado.txt, prefix_Detalle.txt
//   layout 2  format 45 (client 0186)               the same two files
//   layout 3  format 23 "QUIVELTA" (client 0225)    prefix_<division>.txt, one per division
//
// The path prefix is asparamete.crutaenvmo (printingHousePath: the folder must exist, the
// names are reduced to a safe set). Every run replaces the files, each once it is closed
// (WholeFile): until then the earlier file of that name stays as it was, and when a write
// to any of them fails, or the creation does, closing replaces none. The files are written
// in the installation's encoding (gecompania.cencodimpr: "UTF-8" or "Windows-1252"); a
// member with a character the code page lacks has none of its records written and its
// route fails, so the run's final message names it.
#include "formas/statements/formats/StatementRoutes.h"
#include "services/WholeFile.h"

#include <QDate>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Connection;

namespace statements {

enum class PrintingHouseLayout { None, Ortamuvela, Special, Quivelta };

// The layout a run writes: format 23 with item text "ORTAMUVELA" gives 1, any other item
// text of format 23 gives 3 ("QUIVELTA"), format 45 gives 2; none without the box.
PrintingHouseLayout printingHouseLayoutFor(bool printingHouse, int format, const QString& item23);

enum class FileEncoding { Utf8, Windows1252 };
// The setting's text ("UTF-8", "Windows-1252", case and blanks aside); none when unknown.
std::optional<FileEncoding> fileEncodingOf(const QString& setting);
// The text in the encoding; none when a character has no byte in the code page.
std::optional<QByteArray> encodedText(const QString& text, FileEncoding encoding);

// What the creation needs beyond the prefix: the layout, the divisions of the run's
// members (layout 3) and the closings of "Emitir desde el cierre anterior".
struct PrintingHouseRun {
    PrintingHouseLayout layout = PrintingHouseLayout::None;
    QStringList divisions;
    bool fromPreviousClosing = false;
    std::vector<QDate> closings;
};

// The first day of layout 3's period: the first of the statement's month, or with
// "Emitir desde el cierre anterior" the day after the latest closing before the
// statement date (the first of the month when there is none).
QDate quiveltaPeriodStart(const QDate& statementDate, bool fromPreviousClosing, const std::vector<QDate>& closings);

class PrintingHouseFiles {
public:
    PrintingHouseFiles() = default;
    virtual ~PrintingHouseFiles();
    PrintingHouseFiles(const PrintingHouseFiles&) = delete;
    PrintingHouseFiles& operator=(const PrintingHouseFiles&) = delete;

    // met_archivomoore: reads the prefix and the encoding and creates the run's files.
    // false after its message ("Inconsistencia al consultar la base de datos", "EL ARCHIVO
    // NO PUDO SER CREADO"), with nothing left open; the run then stops before its first
    // member. True, creating nothing, for a run without a layout.
    bool met_archivomoore(Connection& c, const PrintingHouseRun& run);
    // The creation from a known prefix and encoding; false with the reason in `why`.
    bool create(const QString& prefix, FileEncoding encoding, const PrintingHouseRun& run, QString* why);

    // The writers of the routes: 1 met_enviamoore, 2 met_enviamoore2, 3 met_enviamoree3.
    RouteOutcome write(int writer, const QDate& date, const StatementReport& report);
    RouteOutcome met_enviamoore(const QDate& date, const StatementReport& report);
    RouteOutcome met_enviamoree3(const QDate& date, const StatementReport& report);
    RouteOutcome met_enviamoore2(const QDate& date, const StatementReport& report);

    // The closing (terminar_reportes); each closes a file it opened once.
    virtual void closeDetail();   // vlonfiled (layout 3: every division's file)
    virtual void closeHeader();   // vlonfilee
    void close();

    bool isOpen() const { return m_header || m_detail || !m_divisions.empty(); }
    // The files created by the last creation, in order.
    const QStringList& paths() const { return m_paths; }

private:
    void closeDetailFiles();
    void closeHeaderFile();
    std::unique_ptr<WholeFile> open(const QString& path, QString* why);
    void discard();
    RouteOutcome append(WholeFile* file, const QStringList& lines, WholeFile* header, const QStringList& headerLines,
                        const QString& member);
    PrintingHouseRun m_run;
    FileEncoding m_encoding = FileEncoding::Utf8;
    QString m_prefix;
    std::unique_ptr<WholeFile> m_header;                        // vlonfilee
    std::unique_ptr<WholeFile> m_detail;                        // vlonfiled
    std::map<QString, std::unique_ptr<WholeFile>> m_divisions;  // layout 3, by the division's file name
    QStringList m_paths;
    bool m_writeFailed = false;   // a write failed: closing replaces none of the earlier files
};

}  // namespace statements
