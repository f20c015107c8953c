/*
 * Gives the member-selection tests a small database and shortcuts for querying it. SetUp fills the
 * catalogues and then the members that refer to their codes, so a test starts from rows whose
 * joins are known. A test passes its filters to select, which runs a new selection on the suite's
 * connection, and compares the joined ids with the expected text. Both dates of the context are
 * fixed at 30 December 2026, so results that depend on them do not move with the clock.
 */
#pragma once
// Three members with their catalogues for the member-selection tests, and one whose
// employer has no row. Catalogue codes are chosen so that the department list, ordered by
// name, puts its codes out of code order.
#include "../StatementsTestSupport.h"

#include "formas/statements/selection/MemberSelection.h"

class SelectionTest : public StatementsTest {
protected:
    static QString s(const char* t) { return QString::fromUtf8(t); }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    statements::SelectionContext context(const QString& client = {}) const {
        statements::SelectionContext ctx;
        ctx.installation = Installation::fixed(client);
        ctx.workingDate = QDate(2026, 12, 30);
        ctx.serverDate = QDate(2026, 12, 30);
        return ctx;
    }
    statements::SelectionResult select(const statements::SelectionFilters& f, const QString& client = {}) {
        return statements::MemberSelection(conn(), context(client)).select(f);
    }
    // The member ids of a result, in order, joined by blanks.
    static QString ids(const statements::SelectionResult& r) {
        QStringList out;
        // Column 0 has to hold the member id. A1 and C3 in that order give "A1 C3", and a result
        // with no rows gives an empty string.
        for (int i = 0; i < r.cur0158.rowCount(); ++i) out << r.cur0158.value(i, 0).toString();
        return out.join(QLatin1Char(' '));
    }

    void catalogue(const char* table, const char* key, const char* nameColumn,
                   std::initializer_list<std::pair<const char*, const char*>> rows) {
        // A row gets two columns, the code and its name. A table that needs a further key is
        // filled with insert directly, as gecodigosv is in SetUp.
        for (const auto& [code, name] : rows) insert(s(table), {{s(key), s(code)}, {s(nameColumn), s(name)}});
    }

    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the inserts below would still run, with no usable database behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        catalogue("asinttrab", "cinstasoc", "cnombinsti", {{"E1", "Ministerio"}, {"E2", "Banco"}});
        catalogue("asdivision", "cidivision", "cnombdivis", {{"V1", "Central"}, {"V2", "Norte"}});
        // By name the order is Archivo, Médico, Zona, so the codes come out as 05, 09, 01, where a
        // list sorted by code would give 01, 05, 09.
        catalogue("asdepartam", "cinstdepto", "cnombdepto", {{"01", "Zona"}, {"05", "Archivo"}, {"09", "Médico"}});
        catalogue("assubdepar", "ccodsubdep", "cnombsubde", {{"S1", "Sub uno"}, {"S2", "Sub dos"}});
        catalogue("ascondlabo", "ccondlabor", "cnombcondl", {{"L1", "Propiedad"}});
        catalogue("astipoplan", "ctipoplani", "cnombtipop", {{"Q1", "Quincenal"}});
        catalogue("ascondasoc", "ccondasoci", "cnombconda", {{"C1", "Normal"}});
        catalogue("asprofesia", "cprofesaso", "cnombprofe", {{"P1", "Ingeniero"}, {"P2", "Abogado"}});
        catalogue("asformpago", "cformapago", "cnombforma", {{"F1", "Planilla"}});
        catalogue("ascondeleg", "ccondelega", "cnombconde", {{"G1", "Delegado"}});
        catalogue("asgrupinte", "ccodgrupos", "cnombgrupo", {{"I1", "Grupo uno"}});
        insert(s("gecodigosv"), {{s("ctipo"), s("04")}, {s("ccodigo"), s("PU1")}, {s("cdetalle"), s("Cajero")}});
        // Repeats code PU1 under another ctipo: a lookup that joined on the code alone would match
        // two rows for A1.
        insert(s("gecodigosv"), {{s("ctipo"), s("05")}, {s("ccodigo"), s("PU1")}, {s("cdetalle"), s("Otro tipo")}});

        member("A1", "SOLIS ANA", {{s("cinstuasoc"), s("E1")}, {s("cidivision"), s("V1")}, {s("cinstdepto"), s("01")},
                                   {s("ccodsubdep"), s("S1")}, {s("ccondlabor"), s("L1")}, {s("ctipoplani"), s("Q1")},
                                   {s("ccondasoci"), s("C1")}, {s("cprofesaso"), s("P1")}, {s("cformapago"), s("F1")},
                                   {s("ccondelega"), s("G1")}, {s("ccodgrupos"), s("I1")}, {s("ccodpuesto"), s("PU1")},
                                   {s("csexoasoci"), s("F")}, {s("cemailasoc"), s("ana@correo.cr")},
                                   {s("cemisiones"), s("E1 123")}, {s("ccedulasoc"), s("3-333-4444-55555-6")},
                                   {s("cteletraba"), s("2222-3333")}, {s("dfechanaci"), day(1990, 5, 1)},
                                   {s("dfechaingc"), day(2020, 1, 15)}, {s("dfechainga"), day(2021, 3, 1)}});
        // The member with gaps: L9 has no row in ascondlabo, and the subdepartment, payroll type
        // and profession are not given.
        member("B2", "BONILLA BETO", {{s("cinstuasoc"), s("E1")}, {s("cidivision"), s("V2")}, {s("cinstdepto"), s("05")},
                                      {s("ccondlabor"), s("L9")}, {s("csexoasoci"), s("M")}, {s("ccedulasoc"), s("1-111")},
                                      {s("dfechanaci"), day(2026, 1, 1)}, {s("dfechasali"), day(2025, 1, 1)}});
        // The one member of employer E2, with no division and with a cemisiones text that shares
        // nothing with A1's.
        member("C3", "CASTRO CARLA", {{s("cinstuasoc"), s("E2")}, {s("cinstdepto"), s("09")}, {s("cprofesaso"), s("P2")},
                                      {s("csexoasoci"), s("F")}, {s("cemailasoc"), s("carla@correo.cr")},
                                      {s("cemisiones"), s("X9")}, {s("ccedulasoc"), s("2-222")},
                                      {s("dfechasali"), day(2024, 1, 1)}});
        // An employer without its row: never selected.
        member("Z9", "ZUÑIGA ZOE", {{s("cinstuasoc"), s("E7")}});
    }

    void member(const char* id, const char* name, Columns more) {
        // The parameter is a copy, so the caller's columns stay as they were. Neither of these two
        // may also be in it, or the insert would name a column twice.
        more.insert(more.begin(), {{s("cidasociad"), s(id)}, {s("cnombreaso"), s(name)}});
        insert(s("asmaestras"), more);
    }
};
