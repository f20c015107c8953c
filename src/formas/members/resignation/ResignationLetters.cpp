/*
 * Prepares everything the resignation letters print or merge. The resigned members and the sender
 * are read into cursors, and chosenRows picks either all the members or the one asked for.
 * printedRows and mergedRows then build the rows of the two kinds of letter, both taking the
 * address names from a ZoneNames that must have been loaded before. mergeData turns the merged
 * rows into the data file's content, while mergeFiles finds where that file and the template
 * belong.
 */
#include "ResignationLetters.h"

#include "db/Connection.h"
#include "services/Helpers.h"

namespace members::resignation {

namespace {
// Leading blanks stay; only the padding at the end goes.
QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// Returns row indexes in the cursor's order, so the letters keep the order of the query. The
// stored id is trimmed but memberId is compared as it is, so it must arrive without blanks around
// it; an id that is not there gives no rows.
std::vector<int> chosenRows(const Cursor& resigned, const LetterValues& v) {
    std::vector<int> out;
    for (int r = 0; r < resigned.rowCount(); ++r)
        if (v.allMembers || resigned.value(r, QStringLiteral("cidasociad")).toString().trimmed() == v.memberId)
            out.push_back(r);
    return out;
}
}  // namespace

bool ZoneNames::load(Connection& c) {
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT codigo, detalle FROM geografia"), {}, &rows)) return false;
    // Cleared only after a successful read, so a failed reload leaves the earlier names in place.
    m_names.clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        add(rows.value(r, 0).toString(), rows.value(r, 1).toString());
    return true;
}

QString ZoneNames::met_zonageo(const QString& code) const {
    const QString zone = code.trimmed();
    // The first four characters only start the search key; no name is looked up for them alone, so
    // a code of four characters or fewer gives an empty text.
    QString search = zone.left(4);
    QStringList names;
    // Each step lengthens the key by three characters and looks up that longer code. For
    // 0001002003 the keys are 0001002 and then 0001002003, giving two names. A code that is not in
    // the table adds an empty name, so its separator still appears.
    for (qsizetype at = 4; at < zone.size(); at += 3) {
        search += zone.mid(at, 3);
        names << m_names.value(search);
    }
    return names.join(QStringLiteral(", "));
}

bool ResignationLetters::readResigned(Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT cidasociad, cnombreaso, cnombrecom, ccedulasoc, czonageogr, cdireccaso,"
                                   " cidasociad || '  ' || cnombreaso AS detalle"
                                   " FROM asmaestras WHERE cestasocio = 'R' ORDER BY cidasociad"),
                    {}, out);
}

// exists is written only when the read succeeds; after a failure it keeps the caller's value and
// must not be used to choose between update and insert.
bool ResignationLetters::readSender(Cursor* out, bool* exists) {
    if (!m_c.exec(QStringLiteral("SELECT crenunode, crenupuest FROM aspacartas"), {}, out)) return false;
    *exists = !out->isEmpty();
    return true;
}

// Relies on exists as readSender left it. The update has no condition because the table is treated
// as holding a single sender.
bool ResignationLetters::storeSender(const QString& name, const QString& position, bool* exists) {
    const bool ok = *exists ? m_c.exec(QStringLiteral("UPDATE aspacartas SET crenunode = ?, crenupuest = ?"), {name, position})
                            : m_c.exec(QStringLiteral("INSERT INTO aspacartas (crenunode, crenupuest) VALUES (?, ?)"),
                                       {name, position});
    // Set only after a successful write, so a second save updates the new row and a failed insert
    // is tried again as an insert.
    if (ok) *exists = true;
    return ok;
}

// The parts lie at positions 0 to 11, 12 to 23 and 24 to 41, so the name must come with its inner
// padding intact. PEREZ and SOTO each padded to twelve, followed by ANA, give "PEREZ SOTO ANA"; a
// blank middle part leaves two blanks in a row.
QString ResignationLetters::fixedName(const QString& n) {
    return rtrim(n.mid(0, 12)) + QLatin1Char(' ') + rtrim(n.mid(12, 12)) + QLatin1Char(' ') + rtrim(n.mid(24, 18));
}

Cursor ResignationLetters::printedRows(const Cursor& resigned, const LetterValues& v, const ZoneNames& zones) {
    Cursor out({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("czonageogr"),
                QStringLiteral("cdireccaso")});
    // Values are appended by position and must follow the column list above.
    for (int r : chosenRows(resigned, v))
        out.append({resigned.value(r, QStringLiteral("cidasociad")).toString().trimmed(),
                    fixedName(resigned.value(r, QStringLiteral("cnombreaso")).toString()),
                    zones.met_zonageo(resigned.value(r, QStringLiteral("czonageogr")).toString()),
                    resigned.value(r, QStringLiteral("cdireccaso")).toString().trimmed()});
    out.first();
    return out;
}

QStringList ResignationLetters::mergeFields() {
    // This order is shared by mergedRows, which fills the values by position, and by mergeData,
    // which uses the names as headings. A field added or moved here has to change in mergedRows
    // too.
    return {QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"),    QStringLiteral("ccedulasoc"),
            QStringLiteral("vlcc_sesion"), QStringLiteral("vpbc_fecha"),   QStringLiteral("vpbc_fechasec"),
            QStringLiteral("vpbc_fechack"), QStringLiteral("vpbc_depa"),   QStringLiteral("vpbc_pues"),
            QStringLiteral("vpbc_empresa"), QStringLiteral("vpbc_zonageogar"), QStringLiteral("vpbc_cdireccaso")};
}

Cursor ResignationLetters::mergedRows(const Cursor& resigned, const LetterValues& v, const ZoneNames& zones,
                                      const QString& company) {
    Cursor out(mergeFields());
    // The name here is cnombrecom, trimmed on the right only, not the three-part cnombreaso of the
    // printed letters. The sender's name lands in vpbc_depa and the position in vpbc_pues.
    for (int r : chosenRows(resigned, v))
        out.append({resigned.value(r, QStringLiteral("cidasociad")).toString().trimmed(),
                    rtrim(resigned.value(r, QStringLiteral("cnombrecom")).toString()),
                    resigned.value(r, QStringLiteral("ccedulasoc")).toString(), v.session, v.emission, v.meetingDate,
                    v.deliveryDate, v.senderName, v.senderPosition, company,
                    zones.met_zonageo(resigned.value(r, QStringLiteral("czonageogr")).toString()),
                    resigned.value(r, QStringLiteral("cdireccaso")).toString()});
    out.first();
    return out;
}

MailMergeData ResignationLetters::mergeData(const Cursor& rows) {
    // The headings come from mergeFields and not from the cursor, so the rows must be those of
    // mergedRows.
    MailMergeData data(mergeFields());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rows.columnCount(); ++c) values << rows.value(r, c).toString();
        data.addRow(values);
    }
    return data;
}

QString ResignationLetters::emissionDate(const QDate& d) {
    // The year is padded with zeros to four digits; the day is not padded, so the seventh prints
    // as 7.
    return QStringLiteral("San Jose, %1 de %2 de %3").arg(d.day()).arg(fun_mesgener(d.month())).arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString ResignationLetters::letterBody(const QString& company) {
    const QString tab = QStringLiteral("\t");
    return tab + QStringLiteral("Reciba un cordial saludo y nuestros mejores deseos de éxito en su vida profesional y"
                                " familiar.\n") +
           tab + QStringLiteral("Por este medio le comunicamos que hemos recibido su carta de renuncia como asociado y que"
                                " la misma ha sido tramitada. Le recordamos que, según la ley, el plazo para la liquidación"
                                " de sus aportes de capital es de tres meses a partir de la fecha en que presentó la"
                                " renuncia.\n") +
           tab + QStringLiteral("Respetamos su decisión y lamentamos su partida; tenga la seguridad de que las puertas de ") +
           company.trimmed() + QStringLiteral(" siempre estarán abiertas para usted.\n") +
           tab + QStringLiteral("Le agradeceremos hacernos llegar sus observaciones o sugerencias sobre el servicio que le"
                                " brindamos, hayan sido o no motivo de su retiro.\n") +
           QStringLiteral("\n") + tab + QStringLiteral("Sin otro particular, nos despedimos con toda consideración y respeto.\n");
}

}  // namespace members::resignation

#include "clases/forms/TemplatePicker.h"
#include "services/SqlErrors.h"

#include <QDir>
#include <QFileInfo>

namespace members::resignation {

// On every failure message is set and dataFile stays empty. The data folder is checked before the
// template, so when both are wrong the folder is the one reported.
MergeFiles mergeFiles(Connection& c, int format) {
    MergeFiles out;
    Cursor general;
    if (!c.exec(QStringLiteral("SELECT crutaimpre, ceslanubec FROM geparamgen"), {}, &general)) {
        out.message = QStringLiteral("No se pudo acceder a los parametros generales");
        return out;
    }
    const QString templates = TemplatePicker::installationFolder();
    // Column 1 is ceslanubec and column 0 is crutaimpre, in the order of the SELECT. An empty
    // parameter table counts as not hosted.
    const bool hosted = !general.isEmpty() && general.value(0, 1).toString().trimmed() == QLatin1String("S");
    const QString folder = hosted ? general.value(0, 0).toString().trimmed() : templates;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        out.message = QStringLiteral("No existe la carpeta donde se escriben los datos de las cartas: %1").arg(folder);
        return out;
    }
    const QString name = ResignationLetters::templateFor(format);
    // The template is looked for in the installation's folder even when the data file goes to the
    // print folder.
    out.templateFile = TemplatePicker::resolve(templates, name);
    if (out.templateFile.isEmpty()) {
        out.message = QStringLiteral("No se encontró la plantilla %1 en la carpeta de plantillas %2").arg(name, templates);
        return out;
    }
    // Filled last, so a dataFile that is not empty means the template was found as well.
    out.dataFile = QDir(folder).filePath(QStringLiteral("datos.txt"));
    return out;
}

}  // namespace members::resignation
