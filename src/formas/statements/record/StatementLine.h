#pragma once
// The lines of one member's account statement (deduc_0158): 74 columns that the sections
// load, then 12 figure columns of the period. One description of the columns, in the
// record's order, gives the plain struct's binding, the select list a section asks for,
// the cursor the layouts read and which columns each line type fills.
//
// A section names only the columns it fills, with the expression of each; every other
// column takes its typed empty value (an empty text, 0, or null where the record allows
// it), so the columns of every section stand in the same order and no section can shift
// one.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class Connection;

namespace statements {

// Text, amount, rate, count (a whole number), number (a figure that is neither amount nor
// rate), a date as day/month/year text, a date-time, a date.
enum class LineKind { Text, Amount, Rate, Count, Number, DateText, DateTime, Date };

// One loan transaction of a summarised credit as the credit's summary row walks it: what
// its line would hold of its payment type's operator ("+" or "-"), its origin (payroll:
// "12"), its principal, interest, arrears interest and charges and its day.
struct CreditStep {
    bool plus = false, minus = false, payroll = false;
    Decimal amortiza, intercor, intermo, poliza;
    std::optional<QDateTime> fechaord;
};

// A summarised credit's walk over its steps folded to what its summary row takes: the
// step the walk ends on (the last, or client 0068's first payroll step) and where it
// stands, the principals of the "+" and "-" steps since the walk's last carry before it
// (its own included) and how many of each, and the first payroll step's day when that
// step is not the first. The read of a summarised loan makes it in the engine, one row a
// loan, instead of a step a transaction.
struct CreditFold {
    int steps = 0;   // the transactions walked; 0: none
    int last = 0;    // the position of the step the walk ends on
    CreditStep end;
    Decimal plus, minus;
    int plusCount = 0, minusCount = 0;
    bool payrollLater = false;   // the first payroll step is not the first: its day is the row's
    std::optional<QDateTime> payrollDay;
    // Every step's principal made `amount` (a last deduction, a history's collection window).
    void setPrincipals(const Decimal& amount) {
        end.amortiza = amount;
        plus = amount * Decimal(plusCount);
        minus = amount * Decimal(minusCount);
    }
};

struct StatementLine {
    // Loaded columns.
    QString aso, asociado, operac, operacion;
    Decimal principal;
    QString factu;
    Decimal saldo, cuota;
    QString cdetactivi;
    Decimal amorti, intere, tasa;
    qint64 pagos = 0, n_cuotas = 0;
    QString fecha_form, fecha_ult_pago, descripci, grupo, grupopre, des_grupo, deducc;
    Decimal prioridad1;
    QString status;
    Decimal prioridad;
    QString moneda, fecha_mov, tipo_a, tip_pla, deducci, numerador, origen, fecha;
    std::optional<QDateTime> dfecha, fechaord;
    Decimal monto_inter;
    QString recibo, asiento;
    Decimal amortiza, intercor, intermo, poliza;
    QString tipo_b, gestion, deudor, familiar, parentesco;
    Decimal nporcbenef;
    QString solcre;
    std::optional<QString> cnumecupon;
    std::optional<Decimal> nmontinter;
    std::optional<QDate> dfechavenc;
    std::optional<QString> cestacupon, cconseccup;
    QString conge, activo, cdescripci;
    qint64 nnumcuopen = 0;
    Decimal nmontopend, nmontocarg, nnumcupone;
    qint64 nnumplapen = 0;
    QString codmoneda;
    Decimal nsaldomovi;
    QString ccodoperad, cobligaded;
    Decimal nporcetasa;
    QString ccodpresup;
    Decimal ncomisinte, nporccomis;
    QString ccomentari, cnumtarjet;
    Decimal nretiropvc, ntraslapvc;
    QString cbeneficia;
    // Figure columns of the period.
    Decimal interpag, interper, nsaldoant, ndepositos, nretiros, namortact, ninteract, ncargact, notrosint;
    QString ccapitaliza, garantia;
    Decimal ncanfiador;
    // Not a column: the first line of a summarised credit whose transactions come in no
    // other line carries them all here, in the lines' order (its own first), instead of a
    // line each; empty when the line stands for itself alone.
    std::vector<CreditStep> steps;
    // Not a column: the same credit's transactions folded by the read (CreditFold),
    // instead of the steps.
    std::optional<CreditFold> fold;
    // Not a column: the interest paid over the credit's life (the sum of its transactions'
    // ninterescor), where the line's steps were taken from every transaction of its loan (a
    // current statement): the credits' figures then take it here instead of reading it.
    std::optional<Decimal> lifeInterest;
};

// The member of the line a column is, as a pointer to it of its own type.
using LineMember = std::variant<QString StatementLine::*, Decimal StatementLine::*, qint64 StatementLine::*,
                                std::optional<QString> StatementLine::*, std::optional<Decimal> StatementLine::*,
                                std::optional<QDate> StatementLine::*, std::optional<QDateTime> StatementLine::*>;

struct LineColumn {
    const char* name;
    LineKind kind;
    int width;        // characters or digits where the record fixes them, 0 otherwise
    int scale;        // decimals where fixed
    bool nullable;    // the empty value is null rather than an empty text or 0
    bool figure;      // one of the 12 figure columns after the loaded ones
    std::function<Value(const StatementLine&)> get;
    std::function<void(StatementLine&, const Value&)> set;
    // The column of two lines equal as their values (get) are equal, and a hash that
    // agrees with it, read from the member itself without building a Value: texts
    // without trailing blanks, numbers by amount, dates (equal by their instant) all
    // hashing alike.
    std::function<bool(const StatementLine&, const StatementLine&)> same;
    std::function<size_t(const StatementLine&)> hash;
    // The column of two lines in order, three-way, as Cursor::compare orders their values
    // (get), read from the members without building a Value: null first, texts without
    // trailing blanks by code unit, numbers by amount, days as days, local date-times by
    // day and time of day.
    std::function<int(const StatementLine&, const StatementLine&)> compare;
    LineMember member;
    // What set does, through the member itself (no call through a std::function): for the
    // loaders, which set every column of every row they read.
    void assign(StatementLine& line, const Value& v) const;
    // The column of `from` set into `to`, as set(to, get(from)) sets it: a text without its
    // trailing blanks, an invalid date as null.
    void copy(StatementLine& to, const StatementLine& from) const;
};

inline constexpr int kLoadedColumns = 74;
inline constexpr int kFigureColumns = 12;

// The 86 columns in the record's order: the loaded ones, then the figures.
const std::vector<LineColumn>& lineColumns();
const LineColumn* findLineColumn(const QString& name);
// The typed empty value of a column, as the record holds it.
Value emptyValue(const LineColumn& column);

// The line types, in the order the record lists them.
QString lineTypes();

// What a section puts in the columns it fills: the column and its SQL expression.
using Filled = std::vector<std::pair<const char*, QString>>;
// The select list of a section over the 74 loaded columns in the record's order: the
// given expressions, every other column its typed empty value, each under the column's
// name. Empty when a name is no loaded column or is given twice (a section built wrong).
QString selectList(const Filled& filled);
// The select list of a section's own read: only the columns it fills, in the record's
// order, each under the column's name; empty in the same cases. The lines read from it
// (fromCursor) hold every other column's typed empty value as selectList's constants
// would give them, without the engine building those values on every row.
QString readList(const Filled& filled);

// The lines as deduc_0158, the record's names in order: with the figure columns, or only
// the 74 loaded ones for a member without lines.
Cursor toCursor(const std::vector<StatementLine>& lines);

// The balance each line shows under the layouts' "Saldo", in the column nsaldolin (added
// when missing): a product's principal with its interest (saldo is a credit's balance, 0
// on a product line), every other line's saldo. The routes add it to the lines as they
// leave, after the preparations that add lines of their own.
void addLineBalances(Cursor& lines);

// A member's fixed-width name (cnombreaso: surnames in characters 1 to 12 and 13 to 24,
// given names from 25) as it is read: its parts without their blanks, one blank between.
QString readableMemberName(const QString& cnombreaso);
// Rows read with the record's names back into lines; a column the cursor lacks keeps its
// empty value.
std::vector<StatementLine> fromCursor(const Cursor& cursor);

// The record's columns a cursor has, found once; then any of its rows set into a line as
// fromCursor sets it. For loaders that build each line where it is kept (a member's
// lines) instead of in a vector of the whole read first.
class LineReader {
public:
    explicit LineReader(const Cursor& cursor);
    void read(const Cursor::Row& row, StatementLine& line) const;

private:
    std::vector<std::pair<const LineColumn*, size_t>> m_present;
};

// A day as the date-text columns hold it: day/month/year ("05/03/2026"), as
// QDate::toString("dd/MM/yyyy") writes it (empty for an invalid date), without going
// through the locale on each of the run's lines.
QString dayMonthYearText(const QDate& d);

// Which loaded columns a line of the type fills (besides its typed empty values). Types
// "K" and "L" also copy every column they do not name from the member's first line.
QStringList filledColumns(QChar type);
bool copiesFirstLine(QChar type);

// A text as the record compares it: without its trailing blanks, seen where it stands.
inline QStringView withoutTrailingBlanks(QStringView v) {
    while (!v.isEmpty() && v.back().isSpace()) v.chop(1);
    return v;
}

// Two lines of one product instance as they name it (member, product, instance number).
inline bool sameInstance(const StatementLine& a, const StatementLine& b) {
    return a.asociado == b.asociado && a.deducc == b.deducc && a.operacion == b.operacion;
}

}  // namespace statements
