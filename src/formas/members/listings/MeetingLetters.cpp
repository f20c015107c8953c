/*
 * Keeps the entered letter texts in aspacartas and turns them, with the company's data, into a
 * one-row merge record. Two position-based orders hold the code together: kColumns, asList and the
 * targets in load share the first, mergeFields and values the second. The fields are plain
 * strings, so a change to one list alone compiles and puts texts in the wrong place.
 */
#include "MeetingLetters.h"

#include "services/SqlErrors.h"

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// The number of columns is also written out in load's loop and in the INSERT's placeholders, so a
// new column means changing those too.
const char* const kColumns[] = {"cnombpara", "cnombrede", "cnombluga", "cnomblug2", "cnombasun", "cdepartam",
                                "cfechacar", "ctelefono", "choracar",  "cnumsesio", "chechopor", "cpuestopor"};

QStringList asList(const LetterFields& f) {
    return {f.para, f.de, f.lugar, f.otroLugar, f.asunto, f.departamento, f.fecha, f.telefono, f.hora, f.sesion, f.hecho, f.puesto};
}

// Cuts only the right side; trimmed() would also drop leading blanks, which belong to a
// fixed-width part.
QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

}  // namespace

bool MeetingLetters::load(LetterFields* fields, int* mode) {
    QStringList columns;
    for (const char* c : kColumns) columns << u(c);
    Cursor rows;
    *mode = 2;
    // A failed query, no row and several rows end alike: the mode stays 2 and the caller's fields
    // are left untouched.
    if (!m_c.exec(u("SELECT ") + columns.join(u(", ")) + u(" FROM aspacartas"), {}, &rows) || rows.rowCount() != 1) return false;
    *mode = 1;
    QString* targets[] = {&fields->para, &fields->de,    &fields->lugar, &fields->otroLugar, &fields->asunto, &fields->departamento,
                          &fields->fecha, &fields->telefono, &fields->hora, &fields->sesion, &fields->hecho, &fields->puesto};
    for (int i = 0; i < 12; ++i) *targets[i] = rows.value(0, i).toString();
    return true;
}

LetterCompany MeetingLetters::company(const QString& association, const QDate& workingDate) {
    LetterCompany c{association, QString(), QString(), workingDate};
    Cursor row;
    // Without a row, or when the query fails, name and slogan stay empty and the letter still gets
    // the caller's association and date.
    if (m_c.exec(u("SELECT cdetalle, cslogancom FROM gecompania"), {}, &row) && !row.isEmpty()) {
        c.name = row.value(0, 0).toString();
        c.slogan = row.value(0, 1).toString();
    }
    return c;
}

bool MeetingLetters::save(const LetterFields& f, QString* error) {
    Transaction t(m_c);
    const QStringList values = asList(f);
    Params p;
    for (const QString& v : values) p.push_back(Value(v.trimmed()));
    Cursor count;
    // Each step runs only if the one before succeeded, so the commit is reached only after a
    // successful write.
    bool ok = t.ok() && m_c.exec(u("SELECT COUNT(*) FROM aspacartas"), {}, &count);
    if (ok) {
        QStringList columns, sets;
        for (const char* c : kColumns) {
            columns << u(c);
            sets << u(c) + u(" = ?");
        }
        // The UPDATE has no WHERE and relies on the table holding a single row. Both statements
        // take the same parameters because both list the columns in kColumns order.
        if (count.value(0, 0).toInt() > 0)
            ok = m_c.exec(u("UPDATE aspacartas SET ") + sets.join(u(", ")), p);
        else
            ok = m_c.exec(u("INSERT INTO aspacartas (") + columns.join(u(", ")) + u(") VALUES (") + QStringList(12, u("?")).join(u(", "))
                              + u(")"),
                          p);
    }
    if (ok) ok = t.commit();
    if (!ok && error) *error = u("No se pudieron guardar los datos de la carta.\n") + sqlErrorMessage(m_c);
    return ok;
}

bool MeetingLetters::findAddressee(const QString& name, QStringList* names) {
    Cursor rows;
    // The display name is made here from the fixed parts; the search is narrowed on the
    // server by the first part, a bound value.
    const QString wanted = name.trimmed();
    const QString first = wanted.section(u' ', 0, 0);
    // The compared length is that of the typed first word: "PEREZ" compares five characters, so a
    // row starting "PEREZA" is read too and only the full comparison below drops it.
    if (!m_c.exec(u("SELECT cnombreaso FROM asmaestras WHERE SUBSTR(cnombreaso, 1, CAST(? AS INTEGER)) = ? ORDER BY cidasociad"),
                  {Value(qint64(first.size())), Value(first)}, &rows))
        return false;
    for (const Cursor::Row& r : rows.rows()) {
        const QString display = displayName(r[0].toString());
        // Namesakes each add an entry, and the list is appended to, not cleared.
        if (display.trimmed() == wanted) *names << display.trimmed();
    }
    return true;
}

QStringList MeetingLetters::mergeFields() {
    return {u("VpbC_Para_0125"),    u("VpbC_De_0125"),      u("VpbC_Asunto_0125"),   u("VpbC_Lugar_0125"),
            u("VpbC_Fecha_0125"),   u("VpbC_Telefono_0125"), u("VpbC_Hora_0125"),    u("VpbC_Dpto_0125"),
            u("VpbC_Lugar2_0125"),  u("VpbC_Hecho_0125"),   u("VpbC_Puesto_0125"),   u("VpbC_Sesion_0125"),
            u("VpbC_SubTitu_0125"), u("VpbC_Titulo_0125"),  u("VpbC_Empre_0125"),    u("VpbC_empresa_0125"),
            u("VpbC_fechahoy_0125"), u("VpbC_año_0125"),    u("VpbC_subempresa_0125")};
}

QString MeetingLetters::centred(const QString& text) {
    const QString t = text.left(80);
    // Five characters leave 75 blanks: 37 on the left, 38 on the right. The cut to 80 above keeps
    // both counts from going negative.
    const int left = (80 - int(t.size())) / 2;
    return QString(left, u' ') + t + QString(80 - int(t.size()) - left, u' ');
}

QString MeetingLetters::displayName(const QString& cnombreaso) {
    // The parts sit at positions 0-11, 12-23 and 24-41. An empty middle part still leaves both
    // joining blanks, so a name searched by findAddressee must contain them too.
    return rtrim(cnombreaso.mid(0, 12)) + u(" ") + rtrim(cnombreaso.mid(12, 12)) + u(" ") + rtrim(cnombreaso.mid(24, 18));
}

QStringList MeetingLetters::values(const LetterFields& f, const LetterCompany& c) {
    return {f.para.trimmed(),
            f.de.trimmed(),
            f.asunto.trimmed(),
            f.lugar.trimmed(),
            f.fecha.trimmed(),
            f.telefono.trimmed(),
            f.hora.trimmed(),
            f.departamento.trimmed(),
            f.otroLugar.trimmed(),
            f.hecho.trimmed(),
            f.puesto.trimmed(),
            f.sesion.trimmed(),
            centred(u("LA COOPERATIVA DEL SECTOR ")),
            centred(u("CONVOCATORIA OFICIAL")),
            centred(c.association),
            c.name,
            c.workingDate.toString(u("dd/MM/yyyy")),
            c.workingDate.toString(u("yyyy")),
            c.slogan};
}

MailMergeData MeetingLetters::mergeData(const LetterFields& f, const LetterCompany& company) {
    // Trimming is off here because values() has already trimmed the entries, and the centred
    // titles need their padding.
    MailMergeData data(mergeFields(), {.upperNames = false, .trimValues = false, .flattenLines = true, .windows1252 = true});
    data.addRow(values(f, company));
    return data;
}

}  // namespace members::listing
