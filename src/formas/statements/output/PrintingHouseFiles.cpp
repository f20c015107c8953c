/*
 * Carries a statement run's member records into the printing house's text files and puts those
 * files in place at the end. met_archivomoore() reads the path prefix and the encoding from the
 * database and hands them to create(), which opens the files of the layout. For each member
 * write() picks a writer, which turns the report into lines that append() encodes and writes.
 * append() and the closing methods share m_writeFailed: once a write has failed, closing commits
 * none of the files. Creation must come before the first member, and a new create() first closes
 * what the previous run left open.
 */
#include "PrintingHouseFiles.h"

#include "OrtamuvelaRecords.h"
#include "PrintingHousePaths.h"
#include "QuiveltaPages.h"

#include "core/FieldRecords.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const char* const kCodePage = "windows-1252";

QString memberOf(const StatementReport& r) { return r.member ? r.member->vpbc_codigo : QString(); }
// Returns a reference, so a report without a member needs an empty cursor that outlives the call;
// hence the static one.
const Cursor& datosOf(const StatementReport& r) {
    static const Cursor none;
    return r.member ? r.member->datos_0158 : none;
}

RouteOutcome notOpen() { return {false, s("Los archivos de la imprenta no están abiertos.")}; }

}  // namespace

// The item text is compared trimmed but with its case: " ORTAMUVELA " gives Ortamuvela, while
// "Ortamuvela" falls to Quivelta like any other text of format 23.
PrintingHouseLayout printingHouseLayoutFor(bool printingHouse, int format, const QString& item23) {
    if (!printingHouse) return PrintingHouseLayout::None;
    if (format == 45) return PrintingHouseLayout::Special;
    if (format != 23) return PrintingHouseLayout::None;
    return item23.trimmed() == QLatin1String("ORTAMUVELA") ? PrintingHouseLayout::Ortamuvela : PrintingHouseLayout::Quivelta;
}

// " CP1252 " is trimmed and lowered to "cp1252" and gives Windows1252. A text outside the four
// spellings gives none, which met_archivomoore() turns into a refusal of the run.
std::optional<FileEncoding> fileEncodingOf(const QString& setting) {
    const QString t = setting.trimmed().toLower();
    if (t == QLatin1String("utf-8") || t == QLatin1String("utf8")) return FileEncoding::Utf8;
    if (t == QLatin1String("windows-1252") || t == QLatin1String("cp1252")) return FileEncoding::Windows1252;
    return std::nullopt;
}

std::optional<QByteArray> encodedText(const QString& text, FileEncoding encoding) {
    if (encoding == FileEncoding::Utf8) {
        QStringEncoder utf8(QStringConverter::Utf8);
        QByteArray out = utf8(text);
        // The conversion runs when its result is assigned to the byte array, so the error can be
        // asked for only after that. A lone low surrogate is one such error.
        if (utf8.hasError()) return std::nullopt;
        return out;
    }
    // The converter substitutes what the code page lacks; a text that does not come back
    // the same had such a character.
    QStringEncoder encoder(kCodePage);
    // Qt looks this code page up by name and may have no converter for it; every text is then
    // refused instead of being written in another encoding.
    if (!encoder.isValid()) return std::nullopt;
    QByteArray out = encoder(text);
    QStringDecoder decoder(kCodePage);
    if (encoder.hasError() || QString(decoder(out)) != text) return std::nullopt;
    return out;
}

// The closings may come in any order, and one on the statement date itself does not count: with
// closings on 15/03 and 15/02 and a statement of 15/03, the latest earlier one is 15/02 and the
// period starts on 16/02.
QDate quiveltaPeriodStart(const QDate& statementDate, bool fromPreviousClosing, const std::vector<QDate>& closings) {
    QDate latest;
    if (fromPreviousClosing)
        for (const QDate& c : closings)
            if (c < statementDate && (!latest.isValid() || c > latest)) latest = c;
    return latest.isValid() ? latest.addDays(1) : QDate(statementDate.year(), statementDate.month(), 1);
}

// Closing commits, so files still open here are put in place unless a write failed, and a file
// that cannot be committed shows its message from the destructor.
PrintingHouseFiles::~PrintingHouseFiles() { close(); }

std::unique_ptr<WholeFile> PrintingHouseFiles::open(const QString& path, QString* why) {
    auto f = std::make_unique<WholeFile>(path);
    if (!f->open()) {
        if (why) *why = f->refusal();
        return nullptr;
    }
    m_paths << path;
    return f;
}

bool PrintingHouseFiles::create(const QString& prefix, FileEncoding encoding, const PrintingHouseRun& run, QString* why) {
    // Must come before the resets below: closing reads the previous run's m_writeFailed, and
    // clearing that first would put a failed run's files in place.
    close();
    m_paths.clear();
    m_writeFailed = false;
    m_run = run;
    m_prefix = prefix;
    m_encoding = encoding;
    if (run.layout == PrintingHouseLayout::None) return true;
    // Creation is all or nothing: when one file cannot be opened, those already opened are dropped
    // too.
    const auto failed = [this] {
        discard();
        return false;
    };
    if (run.layout == PrintingHouseLayout::Quivelta) {
        for (const QString& division : run.divisions) {
            const auto path = printingHousePath(prefix, s("_") + division.trimmed(), why);
            // The map goes by path, not by division name: "A/B" and "A*B" both reduce to "A_B" and
            // must write through the same WholeFile.
            if (!path) return failed();
            if (m_divisions.count(*path)) continue;   // two divisions of one file name share it
            auto f = open(*path, why);
            if (!f) return failed();
            m_divisions[*path] = std::move(f);
        }
        return true;
    }
    const auto header = printingHousePath(prefix, s("_encabezado"), why);
    // Tried only when the header path was accepted, so `why` keeps the first refusal. Both paths
    // are settled before either file is opened.
    const auto detail = header ? printingHousePath(prefix, s("_Detalle"), why) : std::nullopt;
    if (!header || !detail) return failed();
    m_header = open(*header, why);
    if (!m_header) return failed();
    m_detail = open(*detail, why);
    if (!m_detail) return failed();
    return true;
}

bool PrintingHouseFiles::met_archivomoore(Connection& c, const PrintingHouseRun& run) {
    if (run.layout == PrintingHouseLayout::None) return true;
    const QString title = s("Generar Archivos Moore");
    Cursor cur_moore, company;
    if (!c.exec(s("SELECT crutaenvmo FROM asparamete"), {}, &cur_moore) ||
        !c.exec(s("SELECT cencodimpr FROM gecompania"), {}, &company)) {
        errorlog::recordLast(s("defrestcue"), c);
        Dialogs::current().message(s("Inconsistencia al consultar la base de datos\n") + sqlErrorMessage(c), s("Mensaje del Sistema"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    const auto refuse = [&](const QString& why) {
        discard();
        Dialogs::current().message(s("EL ARCHIVO NO PUDO SER CREADO\n") + why, title, Dialogs::Icon::Stop);
        return false;
    };
    if (cur_moore.rowCount() != 1)
        return refuse(s("Los parámetros de asociados deben tener una sola fila con la ruta de los archivos de la imprenta."));
    // A company table without rows means UTF-8; a row with an unknown text is refused below and
    // does not fall back to it.
    const QString setting = company.isEmpty() ? s("UTF-8") : company.value(0, 0).toString();
    const auto encoding = fileEncodingOf(setting);
    if (!encoding) return refuse(s("La codificación de los archivos de la imprenta no es válida: %1.").arg(setting.trimmed()));
    QString why;
    if (!create(cur_moore.value(0, 0).toString().trimmed(), *encoding, run, &why)) return refuse(why);
    return true;
}

// Writes one member's records to its file and, where `header` is given, to the header file. Both
// texts are encoded before the first write, so a member with an unsupported character leaves
// nothing in either file. That refusal does not set m_writeFailed: the run's files are still put
// in place, without this member.
RouteOutcome PrintingHouseFiles::append(WholeFile* file, const QStringList& lines, WholeFile* header, const QStringList& headerLines,
                                        const QString& member) {
    const auto joined = [](const QStringList& l) {
        QString t;
        // The last line ends with the break too, so the next member's records start on a line of
        // their own.
        for (const QString& line : l) t += line + records::crlf();
        return t;
    };
    const auto detailBytes = encodedText(joined(lines), m_encoding);
    const auto headerBytes = encodedText(joined(headerLines), m_encoding);
    if (!detailBytes || !headerBytes)
        return {false, s("El estado de cuenta de %1 tiene caracteres que la codificación %2 no tiene; no se escribió en "
                         "los archivos de la imprenta.")
                           .arg(member, m_encoding == FileEncoding::Utf8 ? s("UTF-8") : s("Windows-1252"))};
    // Each member's records reach the disk before the next member: a failure is that
    // member's, not found only when the files are closed.
    // (WholeFile writes unbuffered.)
    const auto put = [](WholeFile* f, const QByteArray& bytes) { return f->write(bytes) == bytes.size(); };
    // A short write counts as a failure. If the header fails after the detail was written, the two
    // files no longer match, and m_writeFailed keeps both from being put in place.
    if (!put(file, *detailBytes) || (header && !put(header, *headerBytes))) {
        m_writeFailed = true;
        return {false, (header && !header->refusal().isEmpty() ? header : file)->refusal()};
    }
    return {};
}

// Checks that the files are open, not which layout they belong to: the Special layout uses the
// same two, so the caller must choose the writer that fits the run.
RouteOutcome PrintingHouseFiles::met_enviamoore(const QDate& date, const StatementReport& report) {
    if (!m_header || !m_detail) return notOpen();
    const MemberRecords r = ortamuvelaRecords(datosOf(report), report.deduc_0158, date);
    return append(m_detail.get(), r.detail, m_header.get(), r.header, memberOf(report));
}

RouteOutcome PrintingHouseFiles::met_enviamoree3(const QDate& date, const StatementReport& report) {
    if (!m_header || !m_detail) return notOpen();
    const MemberRecords r = specialRecords(datosOf(report), report.deduc_0158, date);
    return append(m_detail.get(), r.detail, m_header.get(), r.header, memberOf(report));
}

RouteOutcome PrintingHouseFiles::met_enviamoore2(const QDate& date, const StatementReport& report) {
    // The layout is checked instead of open files, since a run whose list gave no divisions starts
    // with an empty map and opens its files below.
    if (m_run.layout != PrintingHouseLayout::Quivelta) return notOpen();
    const Cursor& datos = datosOf(report);
    QString why;
    const QString division = datos.isEmpty() ? QString() : datos.value(0, s("cnombdivis")).toString().trimmed();
    // Built from the trimmed name just as in create(), so that both reach the same key. A member
    // without data gives the suffix "_" alone.
    const auto path = printingHousePath(m_prefix, s("_") + division, &why);
    if (!path) return {false, why};
    auto it = m_divisions.find(*path);
    if (it == m_divisions.end()) {   // a division the run's list did not show
        auto f = open(*path, &why);
        if (!f) return {false, s("EL ARCHIVO NO PUDO SER CREADO: ") + why};
        it = m_divisions.emplace(*path, std::move(f)).first;
    }
    const QDate start = quiveltaPeriodStart(date, m_run.fromPreviousClosing, m_run.closings);
    return append(it->second.get(), quiveltaPage(datos, report.deduc_0158, date, start), nullptr, {}, memberOf(report));
}

// Writer numbers do not follow the layout numbers of the header: writer 2 writes the division
// pages (layout 3) and writer 3 the format 45 records (layout 2).
RouteOutcome PrintingHouseFiles::write(int writer, const QDate& date, const StatementReport& report) {
    switch (writer) {
    case 1: return met_enviamoore(date, report);
    case 2: return met_enviamoore2(date, report);
    case 3: return met_enviamoree3(date, report);
    default: return {false, s("No hay escritor de la imprenta %1.").arg(writer)};
    }
}

namespace {

// A closed file takes the earlier one's place, unless a write of the run's files failed
// (then none does: the printing house keeps the earlier run's set whole); one that cannot
// says so.
void putInPlace(std::unique_ptr<WholeFile>& file, bool runFailed) {
    // After a failed run no commit is tried, and only the files with a refusal of their own are
    // reported. An empty pointer is passed over, so closing twice does no harm.
    if (file && (runFailed ? !file->refusal().isEmpty() : !file->commit()))
        Dialogs::current().message(s("EL ARCHIVO NO FUE CREADO\n") + file->refusal(), s("Generar Archivos Moore"),
                                   Dialogs::Icon::Stop);
    file.reset();
}

}  // namespace

void PrintingHouseFiles::closeDetailFiles() {
    // A run fills either m_detail or m_divisions, and the unused one is simply empty here.
    putInPlace(m_detail, m_writeFailed);
    for (auto& [path, file] : m_divisions) putInPlace(file, m_writeFailed);
    m_divisions.clear();
}

void PrintingHouseFiles::closeHeaderFile() { putInPlace(m_header, m_writeFailed); }

void PrintingHouseFiles::discard() {
    // The files just made are dropped unwritten; the earlier ones stay.
    m_detail.reset();
    m_header.reset();
    m_divisions.clear();
}

// An override of this or of closeHeader() runs only when the caller uses them; close() goes around
// both.
void PrintingHouseFiles::closeDetail() { closeDetailFiles(); }
void PrintingHouseFiles::closeHeader() { closeHeaderFile(); }

void PrintingHouseFiles::close() {
    // Not through the virtual ones: the destructor calls this.
    closeDetailFiles();
    closeHeaderFile();
}

}  // namespace statements
