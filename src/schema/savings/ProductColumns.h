#pragma once
// The savings product record (decdeducci) as one table of column metadata. Every use of
// the record takes it from here: the products area's DDL, the product screen's column
// list (savings/ProductColumnList), the reading of a row into the screen's controls
// (savings/ProductReader) and the writing of the controls back (savings/ProductWriter).
//
// The list has three parts, in the order of the screen's column list:
//   - the 123 columns every installation has, group 0;
//   - the installation-dependent groups 1 to 25 (5, 6 and 9 in every installation, the
//     others by client code, database version or an installation switch; see groups());
//   - cnombalias, which the product screen neither reads nor writes (group -1).
// The DDL creates every column; which of them an installation reads and writes is the
// column list's business.
//
// Each column names the control of the product screen that edits it (lower case; the
// names are not case-sensitive), its page (1 "Opciones principales", 2 "Más opciones...",
// 3 "Otros parámetros "), its caption, how a stored value reaches the control, how the
// control's value is written, whether the update assigns it, the control's value in a
// new product and where the control is shown. A control's value is
//   a check box      1 ticked, 0 clear
//   an option group  the number of the chosen button (1 the first), 0 none
//   any other box    its value as the column's kind (text, Decimal, whole number, date)
// The rules a table cannot hold ("OwnStep", "OwnRule") are steps of ProductReader and
// ProductWriter, each named there by its column.
#include "schema/ColumnDef.h"

#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace schema::product {

inline const QString kTable = QStringLiteral("decdeducci");
inline const QString kKey = QStringLiteral("ccoddeducc");

// How the stored value reaches its control.
enum class ReadRule {
    Stored,         // a check box ticked for "S"; an option group on its code's button; a box the value
    CodeNumber,     // the numeric value of the code ("0007" shows 7)
    Trimmed,        // the text trimmed
    DatePart,       // the date of a time stamp; empty for null
    TickedUnlessN,  // a check box ticked for anything but "N" (a blank shows ticked)
    Cleared,        // a check box always clear, whatever is stored
    Ticked,         // a check box always ticked
    OwnStep,        // a step of its own of the reading
};

// How the control's value is written.
enum class WriteRule {
    Control,    // the control's value as the column's kind (a tick "S", no tick "N")
    WhenOn,     // the control's value while `switchColumn` is written "S", else 0 or empty
    WhenOff,    // the control's value while `switchColumn` is not written "S", else 0 or empty
    Fixed,      // always `fixed`
    Code,       // the code box's number zero-padded to four digits
    CreatedAt,  // the working date with the time of day
    CreatedBy,  // the signed-in user's name, cut to the column's width
    DayEnd,     // the date at 23:59:59; null when empty
    Trimmed,    // the text trimmed at both ends
    OwnRule,    // a rule of its own of the writing
};

// Whether the update assigns the column.
enum class Update { Assigned, InsertOnly, OwnRule };

// Where a new product's value comes from.
enum class NewFrom {
    Given,       // `newValue` (null: the control cleared)
    FirstEntry,  // the first entry of the control's list
    Proposed,    // the proposed liquidation priority
    KeepsShown,  // the value of the product shown when "new" was pressed
};

struct ProductColumn {
    ColumnDef def;
    int group = 0;               // 0 every installation; 1..25 the groups; -1 not on the screen
    int page = 0;                // 1..3; 0 no control
    QString control;             // lower case; empty: no control
    QString caption;
    QStringList options;         // an option group: the code of each button, in order
    int otherButton = 0;         // an option group: the button of a stored code not in `options`
    ReadRule read = ReadRule::Stored;
    WriteRule write = WriteRule::Control;
    Update update = Update::Assigned;
    QString switchColumn;        // WhenOn / WhenOff
    Value fixed;                 // Fixed
    Value newValue;              // a new product's control value (NewFrom::Given)
    NewFrom newFrom = NewFrom::Given;
    QStringList shownFor;        // the control is shown only for these client codes
    bool hidden = false;         // the control is never shown

    bool isCheck() const;        // a yes/no column edited by a check box
    bool isOption() const { return !options.isEmpty(); }

    // Builders used by the table.
    ProductColumn& choices(const QStringList& codes, int other);
    ProductColumn& reading(ReadRule r);
    ProductColumn& writing(WriteRule w);
    ProductColumn& when(const QString& column);      // WhenOn
    ProductColumn& unless(const QString& column);    // WhenOff
    ProductColumn& always(const Value& v);           // Fixed
    ProductColumn& insertOnly();
    ProductColumn& ownUpdate();
    ProductColumn& startsAs(const Value& v);
    ProductColumn& startsFrom(NewFrom from);
    ProductColumn& ticked() { return startsAs(Value(1)); }
    ProductColumn& shownOnlyFor(const QStringList& clients);
    ProductColumn& neverShown();
};

// Every column of the record, in the order of the screen's column list; cnombalias last.
const std::vector<ProductColumn>& columns();
// Their ColumnDefs, in the same order (the DDL, and the typing of values).
const std::vector<ColumnDef>& columnDefs();
// The metadata of a column (case-insensitive), or of the column a control edits; null
// when there is none.
const ProductColumn* column(const QString& name);
const ProductColumn* columnOfControl(const QString& control);

// The installation switches of the product screen.
enum class Switch {
    None,
    ProductoConfidencial,  // prp_productoconfidencial
    CusaPorcGa,            // prp_cusaporcga
    AhorroAPlazos,         // prp_ahorroaplazos
    MostrarMontoMin,       // prp_mostrarmontomin
    ConectSinpe,           // prp_conectsinpe
    CtotProLiq,            // prp_ctotproliq
    ContolaMontoMin,       // prp_contolamontomin
    NoRetiMoro,            // prp_noretimoro
};

// A switch is on when the installation is one of `clients` (none: any), the table has
// every column of `columns`, the database has `procedure` (when given) and, for
// `needsSinpe`, the SINPE link is enabled.
struct SwitchDef {
    Switch sw;
    QString name;
    QStringList clients;
    QStringList columns;
    QString procedure;
    bool needsSinpe = false;
};
const std::vector<SwitchDef>& switches();

// An optional group is in the column list when its columns exist in the table and the
// installation is one of `clients` or `sw` is on (a group with both takes either; with
// neither, only its columns count). Groups marked `always` are in every list, unprobed:
// every installation has their columns.
struct ProductGroup {
    int number;
    QStringList clients;
    Switch sw = Switch::None;
    bool always = false;
};
const std::vector<ProductGroup>& groups();

// Procedures and tables the record's rules name.
inline const QString kRestrictionTable = QStringLiteral("geRestrSIN");
inline const QString kRestrictionProcedure = QStringLiteral("Usp_Ins_Deduc_InsertRestricc");
inline const QString kRestrictionService = QStringLiteral("005");
inline const QString kDecimalsFunction = QStringLiteral("Fun_Sel_Productos_GetcUsDecimal");
inline const QString kManualChargesProcedure = QStringLiteral("USP_Sel_Productos_GetCargosManPro_Filter");

}  // namespace schema::product
