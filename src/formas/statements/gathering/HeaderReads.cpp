#include "HeaderReads.h"

#include "PayrollCutOffs.h"

#include "formas/statements/sections/StatementSections.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// The header's columns before the seniority, as read.
const char* const kHeaderHead[][2] = {
    {"cidasociad", "m.cidasociad"},   {"ccedulasoc", "m.ccedulasoc"},   {"cnombreaso", "m.cnombreaso"},
    {"dfechainga", "m.dfechainga"},   {"dfechasali", "m.dfechasali"},   {"cnombconda", "c.cnombconda"},
    {"cnombrecom", "m.cnombrecom"},   {"cnombinsti", "i.cnombinsti"},   {"cnombdepto", "d.cnombdepto"},
    {"cnombdivis", "v.cnombdivis"},   {"cnombtipop", "t.cnombtipop"},   {"cteletraba", "m.cteletraba"},
    {"cextentrab", "m.cextentrab"},   {"ctelecelul", "m.ctelecelul"},   {"cemailasoc", "m.cemailasoc"},
    {"cteledomic", "m.cteledomic"},   {"cdireccaso", "m.cdireccaso"},   {"dfechanaci", "m.dfechanaci"},
    {"ccodpuesto", "m.ccodpuesto"},   {"nsalarioas", "m.nsalarioas"},   {"nsalarione", "m.nsalarione"},
    {"dfechaingc", "m.dfechaingc"},   {"cmuestclav", "m.cmuestclav"},   {"cconoccomo", "m.cconoccomo"},
    // The member's key is kept only as a one-way hash: the statement never carries it.
    {"cclaveloca", "''"},
    {"cnomfamcom", "coalesce(f.cnomfamcom, '')"}, {"ctelefami", "coalesce(f.cteledomic, '')"},
    {"cctabancas", "coalesce(b.cctabancas, '')"},
};
const char* const kLocation[][2] = {
    {"cemisiones", "m.cemisiones"}, {"cdetalle", "coalesce(g.cdetalle, '')"}, {"cnombprofe", "coalesce(p.cnombprofe, '')"}};

// A set of one row on the columns of `empty`, a copy of an empty cursor: the copies share
// its names and their index instead of building them again for every member.
Cursor oneRow(const Cursor& empty, const Value& v) {
    Cursor c = empty;
    c.append({v});
    c.first();
    return c;
}

// Two of the order's keys as SQLite's ORDER BY compares them: null first, then texts by
// their UTF-8 bytes (its binary collation).
int sqliteCompare(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return a.toString().toUtf8().compare(b.toString().toUtf8());
}

// The header rows' positions, each member's rows in the order its header takes: by the
// beneficiary, then the account's number, type and bank. PostgreSQL's read orders them
// (`ordered`); SQLite's gives them with those keys as joined, and they are ordered here,
// member by member (the members themselves in any order: each has its own set).
std::vector<int> inMemberOrder(const Cursor& read, const std::vector<MemberHeaders*>& member, bool ordered) {
    std::vector<int> order(size_t(read.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    if (ordered) return order;
    const int keys[] = {read.columnIndex(QStringLiteral("xfamilia")), read.columnIndex(QStringLiteral("xcuenta")),
                        read.columnIndex(QStringLiteral("xtipocta")), read.columnIndex(QStringLiteral("xbanca"))};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (member[size_t(a)] != member[size_t(b)]) return std::less<>()(member[size_t(a)], member[size_t(b)]);
        for (const int k : keys)
            if (const int c = sqliteCompare(read.value(a, k), read.value(b, k))) return c < 0;
        return false;
    });
    return order;
}

}  // namespace

void BlockHeaders::reset(const QStringList& ids) {
    m_members.clear();
    m_entryAt.clear();
    m_entryOf.clear();
    m_members.reserve(size_t(ids.size()));
    m_entryAt.reserve(size_t(ids.size()));
    m_entryOf.reserve(ids.size());
    for (const QString& id : ids) {
        auto it = m_entryOf.find(id);
        if (it == m_entryOf.end()) {
            it = m_entryOf.insert(id, int(m_members.size()));
            m_members.emplace_back();
        }
        m_entryAt.push_back(it.value());
    }
}

const MemberHeaders* BlockHeaders::find(const QString& id) const {
    const auto it = m_entryOf.constFind(id);
    return it == m_entryOf.cend() ? nullptr : &m_members[size_t(it.value())];
}

Seniority seniority(const QDate& entry, const QDate& today) {
    Seniority out;
    if (!entry.isValid() || !today.isValid() || today < entry) return out;
    out.anios = today.year() - entry.year();
    if (entry.addYears(out.anios) > today) --out.anios;
    const QDate afterYears = entry.addYears(out.anios);
    out.meses = (today.year() - afterYears.year()) * 12 + today.month() - afterYears.month();
    if (afterYears.addMonths(out.meses) > today) --out.meses;
    out.dias = int(afterYears.addMonths(out.meses).daysTo(today));
    return out;
}

QStringList headerColumns(const RunOptions& options) {
    QStringList names;
    for (const auto& c : kHeaderHead) names << s(c[0]);
    names << s("anios") << s("meses") << s("dias");
    if (options.printLocation)
        for (const auto& c : kLocation) names << s(c[0]);
    // The delegate and its name; two empty texts unless the delegate parameter is on.
    names << s("ccoddelega") << s("cnombredel");
    return names;
}

HeaderReads::HeaderReads(Connection& c, const RunOptions& options) : m_conn(c), m_opt(options) {}

bool HeaderReads::prepare(QString* message) {
    Cursor delegate, kinds;
    if (!m_conn.exec(s("SELECT cdelestcta FROM asparadele"), {}, &delegate) ||
        !m_conn.exec(s("SELECT ctipaccemb, ctipaccsob FROM asparamete"), {}, &kinds)) {
        errorlog::recordLast(m_opt.screen, m_conn);
        if (message)
            *message = s("No se pudieron leer los parámetros del estado de cuenta.\n") + sqlErrorMessage(m_conn);
        return false;
    }
    m_delegate = !delegate.isEmpty() && delegate.value(0, 0).toString() == QLatin1String("S");
    if (!kinds.isEmpty()) {
        m_garnishments = kinds.value(0, 0).toString();
        m_overdrafts = kinds.value(0, 1).toString();
    }
    return true;
}

std::pair<QString, Params> HeaderReads::headerRead(const QStringList& ids) const {
    QStringList columns;
    for (const auto& c : kHeaderHead) columns << s(c[1]) + s(" AS ") + s(c[0]);
    // From the block's members, each once: with the list as a filter at the end,
    // PostgreSQL joined every member of the table before keeping the block's; each
    // member's row found by its key.
    const SqlFilter members = blockMembersByKey(m_conn, ids, s("asmaestras"), s("m"));
    QString joins = s(" FROM ") + members.sql +
                    s(" INNER JOIN ascondasoc c ON c.ccondasoci = m.ccondasoci"
                      " INNER JOIN asdepartam d ON d.cinstdepto = m.cinstdepto"
                      " INNER JOIN asdivision v ON v.cidivision = m.cidivision"
                      " INNER JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
                      " INNER JOIN asinttrab i ON i.cinstasoc = m.cinstuasoc"
                      " LEFT JOIN asctasbanc b ON b.cidasociad = m.cidasociad AND b.ccuentadef = 'S'"
                      " LEFT JOIN asinstbanc ba ON ba.ccodbanca = b.ccodbanca"
                      " LEFT JOIN asfamibene f ON f.cidasociad = m.cidasociad");
    if (m_opt.printLocation) {
        for (const auto& c : kLocation) columns << s(c[1]) + s(" AS ") + s(c[0]);
        joins += s(" LEFT JOIN gecodigosv g ON g.ccodigo = m.ccodpuesto AND g.ctipo = '04'"
                   " LEFT JOIN asprofesia p ON p.cprofesaso = m.cprofesaso");
    }
    if (m_delegate) {
        columns << s("m.ccoddelega AS ccoddelega") << s("coalesce(dm.cnombreaso, '') AS cnombredel");
        joins += s(" LEFT JOIN asdelegado dg ON dg.ccodtitular = m.ccoddelega"
                   " LEFT JOIN asmaestras dm ON dm.cidasociad = dg.ccodtitular");
    } else {
        columns << s("'' AS ccoddelega") << s("'' AS cnombredel");
    }
    // Beyond the header's columns: the default account with its bank's name (the
    // companion cuentas) and the photo.
    columns << s("b.cctabancas AS xcuenta") << s("coalesce(ba.cnombinstb, '') AS xbanco") << s("m.crutafotoa AS crutafotoa");
    // Each beneficiary's rows carry every default account of the member, by number, so the
    // member's first row has its lowest (the bank and type decide between equal numbers).
    // On SQLite the rows come as joined, with the order's other keys, and readHeaders puts
    // each member's few rows in order: sorting the block's wide rows was half of the read.
    if (!m_conn.isPostgres()) {
        columns << s("f.cidfamiben AS xfamilia") << s("b.ctipoctaba AS xtipocta") << s("b.ccodbanca AS xbanca");
        return {s("SELECT ") + columns.join(s(", ")) + joins, members.params};
    }
    return {s("SELECT ") + columns.join(s(", ")) + joins +
                s(" ORDER BY m.cidasociad, f.cidfamiben, b.cctabancas, b.ctipoctaba, b.ccodbanca"),
            members.params};
}

std::pair<QString, Params> HeaderReads::salaryRead(const QStringList& ids) const {
    const SqlFilter in = boundlist::inTexts(m_conn, s("cidasociad"), ids);
    return {s("SELECT cidasociad, nconsecut, nsalarione FROM crsalarios WHERE ") + in.sql +
                s(" ORDER BY cidasociad, nconsecut DESC"),
            in.params};
}

std::pair<QString, Params> HeaderReads::notesRead(const QStringList& ids) const {
    const SqlFilter in = boundlist::inTexts(m_conn, s("cidasociad"), ids);
    return {s("SELECT * FROM dedenotaso WHERE ") + in.sql + s(" ORDER BY cidasociad, cconsmensa"), in.params};
}

std::vector<std::pair<QString, Params>> HeaderReads::aheadReads(const QStringList& ids) const {
    return {headerRead(ids), salaryRead(ids), notesRead(ids)};
}

bool HeaderReads::readHeaders(const QStringList& ids, BlockHeaders& out) {
    const auto [sql, params] = headerRead(ids);
    Cursor read;
    if (!m_conn.exec(sql, params, &read)) return false;
    const int seniorityAt = int(std::size(kHeaderHead));
    const int accountAt = read.columnIndex(s("xcuenta")), bankAt = accountAt + 1, photoAt = accountAt + 2;
    const int entryAt = read.columnIndex(s("dfechainga"));
    std::vector<MemberHeaders*> member(size_t(read.rowCount()));
    for (int r = 0; r < read.rowCount(); ++r) member[size_t(r)] = out.find(read.value(r, 0).toString());
    const std::vector<int> order = inMemberOrder(read, member, m_conn.isPostgres());
    // Every member's header set a copy of one empty cursor (see oneRow).
    const Cursor empty(headerColumns(m_opt)), noAccount(QStringList{s("cuenta")});
    for (const int r : order) {
        MemberHeaders* h = member[size_t(r)];
        if (!h) continue;
        Cursor::Row& got = read.row(r);
        if (h->datos.isEmpty()) {
            h->datos = empty;
            h->photo = got[size_t(photoAt)].toString();
            if (const Value& account = got[size_t(accountAt)]; !account.isNull())
                h->cuentas = oneRow(noAccount, got[size_t(bankAt)].toString() + s(" Cuenta: ") + account.toString());
        }
        const Seniority years = seniority(got[size_t(entryAt)].toDate(), m_opt.serverDate);
        Cursor::Row row;
        row.reserve(size_t(accountAt) + 3);
        row.insert(row.end(), std::make_move_iterator(got.begin()), std::make_move_iterator(got.begin() + seniorityAt));
        row.insert(row.end(), {Value(years.anios), Value(years.meses), Value(years.dias)});
        row.insert(row.end(), std::make_move_iterator(got.begin() + seniorityAt), std::make_move_iterator(got.begin() + accountAt));
        h->datos.append(std::move(row));
    }
    for (MemberHeaders& h : out.members()) h.datos.first();
    return true;
}

bool HeaderReads::readSalaries(const QStringList& ids, BlockHeaders& out) {
    const auto [sql, params] = salaryRead(ids);
    Cursor read;
    if (!m_conn.exec(sql, params, &read)) return false;
    // The latest net salary, then the one before it.
    const Cursor empty(QStringList{s("neto1")});
    for (int r = 0; r < read.rowCount(); ++r) {
        MemberHeaders* h = out.find(read.value(r, 0).toString());
        if (!h) continue;
        if (!h->sala1) h->sala1 = oneRow(empty, read.value(r, 2));
        else if (!h->sala2) h->sala2 = oneRow(empty, read.value(r, 2));
    }
    return true;
}

// The members' notes in one read: the garnishment and overdraft kinds become their
// companion sets, and every note's text, in the notes' order, is joined into mensajes.
bool HeaderReads::readNotes(const QStringList& ids, BlockHeaders& out) {
    const auto [sql, params] = notesRead(ids);
    Cursor read;
    if (!m_conn.exec(sql, params, &read)) return false;
    const int idAt = read.columnIndex(s("cidasociad"));
    const int kindAt = read.columnIndex(s("ccodtipacc"));
    const int textAt = read.columnIndex(s("cdetallege"));
    const auto trimmedEnd = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1).isSpace()) --n;
        return t.left(n);
    };
    const QString garnishments = trimmedEnd(m_garnishments), overdrafts = trimmedEnd(m_overdrafts);
    const Cursor empty(read.columns());
    for (int r = 0; r < read.rowCount(); ++r) {
        MemberHeaders* h = out.find(read.value(r, idAt).toString());
        if (!h) continue;
        const QString kind = trimmedEnd(read.value(r, kindAt).toString());
        for (auto [wanted, set] : {std::pair{&garnishments, &h->embargo}, std::pair{&overdrafts, &h->sobregiro}}) {
            if (kind != *wanted) continue;
            if (!*set) *set = empty;
            (*set)->append(read.row(r));
        }
        const QString note = read.value(r, textAt).toString().trimmed();
        if (note.isEmpty()) continue;
        if (!h->mensajes.isEmpty()) h->mensajes += QLatin1Char('\n');
        h->mensajes += note;
    }
    for (MemberHeaders& h : out.members())
        for (std::optional<Cursor>* set : {&h.embargo, &h.sobregiro})
            if (*set) (*set)->first();
    return true;
}

// The statement date of each member: the run's, or for format 3 (but client 0032) the
// member's own latest applied payroll cut-off when it has one.
bool HeaderReads::readStatementDates(const QStringList& ids, BlockHeaders& out) {
    std::map<QString, QDate> cuts;
    if (m_opt.issue.lastPayrollDate && !memberCutOffs(m_conn, ids, cuts)) return false;
    for (size_t i = 0; i < size_t(ids.size()); ++i) {
        const auto cut = cuts.find(ids[qsizetype(i)]);
        out.members()[size_t(out.entries()[i])].statementDate =
            statementDateFor(m_opt.issue, cut != cuts.end() ? std::optional<QDate>(cut->second) : std::nullopt);
    }
    return true;
}

bool HeaderReads::read(const QStringList& ids, BlockHeaders& out, QString* message, QString* title) {
    out.reset(ids);
    struct Step {
        std::function<bool()> run;
        const char* text;
        const char* title;
    };
    const Step steps[] = {
        {[&] { return readHeaders(ids, out); }, "No se pudieron seleccionar los datos del estado de cuenta.", "Mensaje del Sistema"},
        {[&] { return readSalaries(ids, out); }, "Inconsistencia al seleccionar datos del cliente", "Mensaje de validación"},
        // The garnishment and overdraft notes, and the notes joined, in one read (the two sets'
        // failures have the same message).
        {[&] { return readNotes(ids, out); }, "Inconsistencia al seleccionar los datos del cliente", "Mensaje de validación"},
        {[&] { return readStatementDates(ids, out); }, "Inconsistencia al seleccionar la fecha de la última planilla aplicada",
         "Mensaje"},
    };
    for (const Step& st : steps) {
        if (st.run()) continue;
        errorlog::recordLast(m_opt.screen, m_conn);
        if (message) *message = QString::fromUtf8(st.text) + QLatin1Char('\n') + sqlErrorMessage(m_conn);
        if (title) *title = QString::fromUtf8(st.title);
        return false;
    }
    return true;
}

}  // namespace statements
