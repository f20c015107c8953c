/*
 * Fills a database with benchmark rows and builds the member list that a run over them takes.
 * Every value is a constant or is computed from the member's index or a running counter, so the
 * same member count always gives the same rows. writeData works inside one transaction: it inserts
 * the catalogue rows, generates each member's rows into one buffer per table, empties the buffers,
 * commits, and then has the planner statistics gathered. memberList repeats the ids and names from
 * the index alone, without reading the database.
 */
#pragma once
// The data of the statement benchmarks: N members (ids M0000000, M0000001 ...), each with
// two accumulating product instances carrying a year of monthly movements, a loan with a
// year of monthly transactions, a deposit certificate and a bank account, and the
// catalogues their statements join; and the member list a run is given.
#include "BenchDb.h"
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>

namespace statementbench {

using benchdb::check;
using benchdb::die;

// Later than all generated movements and transactions, the last of which fall on 15 and 10 January
// 2026.
const QDate kToday(2026, 1, 20);
// Both ends belong to the twelve months. writeData steps from kYearFrom alone and writes twelve
// months whatever kYearTo says, so the two must be moved together.
const QDate kYearFrom(2025, 2, 1), kYearTo(2026, 1, 31);
// Seven digits is a minimum width: 42 gives M0000042, while 10000000 gives eight digits and would
// no longer sort as text in index order.
inline QString memberId(int i) { return QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0')); }
inline QDateTime at(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A buffer of rows for one table. Each Params must hold its values in the order of columns, since
// they are matched by position only.
struct Rows {
    const char* table;
    QStringList columns;
    std::vector<Params> rows;
    void flush(Connection& c) {
        QString error;
        if (!rows.empty() && !c.insertRows(QString::fromLatin1(table), columns, rows, &error))
            die(QString::fromLatin1(table) + QStringLiteral(": ") + error);
        // Clearing keeps the vector's capacity, so the next batch reuses the memory.
        rows.clear();
    }
    // Sends a batch as soon as 20000 rows are waiting. A smaller remainder stays here until flush
    // is called, so a caller must finish with one.
    void add(Connection& c, Params p) {
        rows.push_back(std::move(p));
        if (rows.size() >= 20000) flush(c);
    }
};

inline void writeData(Connection& c, int members) {
    Transaction tx(c);
    const auto run = [&](const char* sql) { check(c.exec(QString::fromUtf8(sql)), c, sql); };
    // Only coparametr and comoneda are emptied first. The other tables are just added to, so the
    // database should not already hold these rows.
    run("DELETE FROM coparametr");
    run("INSERT INTO coparametr (cmonelocal) VALUES ('001')");
    run("DELETE FROM comoneda");
    run("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('001', 'Colones', 'C')");
    run("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'MINISTERIO')");
    run("INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('V1', 'CENTRAL')");
    run("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('01', 'ZONA')");
    run("INSERT INTO astipoplan (ctipoplani, cnombtipop, ndiasxano) VALUES ('Q1', 'QUINCENAL', 365)");
    run("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('C1', 'NORMAL')");
    run("INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES ('G1', 'AHORROS', '1')");
    // The codes 0001 and 0002 are the ones the member loop builds from p = 1 and 2; a third
    // product needs a row here and a higher loop bound.
    run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cgrupdeduc, cprioridad, cmanestatu, ccodmoneda, cmuesdeduc,"
        " cacumcuota, cactivoaso, cobligaded) VALUES ('0001', 'AHORRO VISTA', 'G1', '01', 'A', '001', 'S', 'S', 'S', 'S'),"
        " ('0002', 'APORTE', 'G1', '02', 'A', '001', 'S', 'S', 'S', 'S')");
    run("INSERT INTO detipmovim (ccodmovimi, coperadora, cdescripci) VALUES ('DEP', '+', 'DEPOSITO')");
    run("INSERT INTO catipoabon (ccodtipabo, cdetatipab, ccodoperad) VALUES ('AB', 'ABONO', '+')");
    run("INSERT INTO crclasilin (ccodiclasi, cdetaclasi) VALUES ('001', 'CONSUMO')");
    run("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodiclasi, ccodmoneda, ccrerevolu, cmodcalcin)"
        " VALUES ('L1', 'CONSUMO', '001', '001', 'N', 'CN')");
    run("INSERT INTO plcodpresu (cinstuasoc, ccodigolin, ccodpresup) VALUES ('E1', 'L1', 'PRE1')");
    run("INSERT INTO asinstbanc (ccodbanca, cnombinstb) VALUES ('01', 'BANCO NACIONAL')");
    Rows master{"asmaestras", {"cidasociad", "cnombreaso", "cinstuasoc", "cidivision", "cinstdepto", "ctipoplani",
                               "ccondasoci", "dfechainga"}, {}};
    Rows instances{"dededucaso", {"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "nmtocuotas", "nmtointere",
                                  "nmtoporcen", "cnumepagos", "nplazodedu", "dfechainic", "cprodconge", "dfecactman"}, {}};
    Rows movements{"dehistosoc", {"cidasociad", "ccoddeducc", "cnumdeducc", "ctipomovim", "dfechamovi", "dfechacort",
                                  "nmontomovi", "nintermovi", "ncomisinte", "nsaldprinc", "nsaldinter", "corigmovim",
                                  "cnumrecibo", "nnumconsec"}, {}};
    Rows loans{"crprestamo", {"cnumoperac", "cidasociad", "ccodigolin", "nmontoapro", "nsaldocred", "ncuotapres",
                              "nintereact", "ninteremor", "ntasainter", "npagosefec", "nnumcuotas", "dfechaform",
                              "dfepagreal", "cbloqplani"}, {}};
    Rows transactions{"crregitran", {"cidasociad", "cnumoperac", "ccodtipabo", "corigmovim", "dfetransac", "nmontotran",
                                     "cnumrecibo", "namorprinc", "ninterescor", "nintcormor", "ninteresmo", "nmonpoliza",
                                     "nmontotros", "nsaldoactu", "ccodconcep", "nnumconsec"}, {}};
    Rows certificates{"ivcerdeppl", {"cidasociad", "cnuminvers", "ccuepuesto", "ccodmoneda", "nmontoinve", "ntasainter",
                                     "dfechinver", "dfechvenci", "cestinvers"}, {}};
    Rows accounts{"asctasbanc", {"cidasociad", "cctabancas", "ctipoctaba", "ccodbanca", "ccuentadef", "ccodmoneda"}, {}};
    // Shared by movements and transactions, so no number occurs in both. Each member uses 36: the
    // first takes 1 to 24 for movements and 25 to 36 for transactions, and the second starts at
    // 37.
    qint64 consecutive = 0;
    for (int m = 0; m < members; ++m) {
        const QString id = memberId(m);
        master.add(c, {id, QStringLiteral("SOCIO %1").arg(m), QStringLiteral("E1"), QStringLiteral("V1"), QStringLiteral("01"),
                       QStringLiteral("Q1"), QStringLiteral("C1"), at(QDate(2015, 3, 1))});
        for (int p = 1; p <= 2; ++p) {
            const QString product = QStringLiteral("000%1").arg(p);
            // The first amount stays between 5000 and 7999 and differs by member and product:
            // member 0 gets 5013 and 5026, member 1 gets 5020 and 5033.
            instances.add(c, {id, product, QStringLiteral("001"), Decimal(5000 + (m * 7 + p * 13) % 3000), Decimal(25),
                              Decimal(3), Decimal(4), QStringLiteral("12"), 36, at(QDate(2020, 1, 1)), QStringLiteral("N"),
                              at(QDate(2026, 1, 15))});
            for (int month = 0; month < 12; ++month) {
                // Months are added to the first of a month, so no date is clipped to a shorter
                // month; the days run from 15 February 2025 to 15 January 2026.
                const QDate day = kYearFrom.addMonths(month).addDays(14);
                // A braced list is evaluated left to right, so the increment in the receipt number
                // happens before the last value is read: R1 goes with 1. As ordinary function
                // arguments the order would not be fixed.
                movements.add(c, {id, product, QStringLiteral("001"), QStringLiteral("DEP"), at(day), at(day),
                                  Decimal(100 + m % 7), Decimal(1), Decimal(0), Decimal(900), Decimal(0), QStringLiteral("12"),
                                  QStringLiteral("R%1").arg(++consecutive), consecutive});
            }
        }
        // The one loan of the member; its transactions carry the same number, which ties them to
        // it.
        const QString op = QStringLiteral("OP") + id;
        loans.add(c, {op, id, QStringLiteral("L1"), Decimal(6000), Decimal(5000 + m % 11), Decimal(100), Decimal(5),
                      Decimal(0), Decimal(12), 12, 36, at(QDate(2025, 1, 15)), at(QDate(2026, 1, 10)), QStringLiteral("N")});
        for (int month = 0; month < 12; ++month) {
            const QDate day = kYearFrom.addMonths(month).addDays(9);
            // The amount of 60 is the 50 of namorprinc plus the 10 of ninterescor, the other parts
            // being zero; change them together.
            transactions.add(c, {id, op, QStringLiteral("AB"), QStringLiteral("12"), at(day), Decimal(60),
                                 QStringLiteral("T%1").arg(++consecutive), Decimal(50), Decimal(10), Decimal(0), Decimal(0),
                                 Decimal(0), Decimal(0), Decimal(5000), QStringLiteral("C1"), consecutive});
        }
        certificates.add(c, {id, QStringLiteral("CDP") + id, QStringLiteral("P1"), QStringLiteral("001"), Decimal(10000),
                             Decimal(6), at(QDate(2025, 6, 1)), at(QDate(2026, 6, 1)), QStringLiteral("I")});
        accounts.add(c, {id, QStringLiteral("100-") + id, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("S"),
                         QStringLiteral("001")});
    }
    // Writes what is left in each buffer, which for a small member count is everything: 100
    // members make only 2400 movements. A new Rows must be added to this list, or its last rows
    // are lost.
    for (Rows* r : {&master, &instances, &movements, &loans, &transactions, &certificates, &accounts}) r->flush(c);
    check(tx.commit(), c, "commit");
    // SQLite plans on the statistics of an ANALYZE too.
    if (c.isPostgres()) benchdb::analyzeLoaded(c);
    else c.exec(QStringLiteral("ANALYZE"));
}

// The count should not exceed the one given to writeData, or the list names members that have no
// rows. Zero gives a list with its two columns and no rows.
inline Cursor memberList(int members) {
    Cursor list(QStringList{QStringLiteral("idwasociado"), QStringLiteral("nombre_del_asociado")});
    for (int m = 0; m < members; ++m) list.append({Value(memberId(m)), Value(QStringLiteral("SOCIO %1").arg(m))});
    return list;
}

}  // namespace statementbench
