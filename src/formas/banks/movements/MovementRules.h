#pragma once
// The rules of the bank-movements screen that depend only on values: the switches read
// once when the screen opens (from an Installation and the answers of its reads), the
// status and type lists, what a shown document allows (Modify and the annul button),
// its markers, and how its lines are ordered and shown. The screen applies them; every
// variant is a table of cases in the tests.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace movements {

// What the opening reads answer besides the installation's probes.
struct OpeningAnswers {
    bool accountsPerUser = false;      // bactasusua holds a row, of any user
    bool costCentreForBanks = false;   // codistcdep1 has a centre with cmodifbanc "S"
    QString cmascaraco, cmonelocal, cactivartc;
    int ciniperiod = 0, cfinperiod = 0, cmescierre = 0, cmesconact = 0, ntipoperio = 1;
    QString lnombasoci = QStringLiteral("S");   // fnc_activocnombasoci()
    QString cnofechsup;                // gesegurban.cnofechsup, when the column exists
};

struct MovementSwitches {
    QString prp_cuticueusu = QStringLiteral("N");
    bool prp_lusacentro = false;
    bool prp_codbanco = false;
    bool prp_ligproveedor = false;
    QString prp_imputmasca;
    int prp_niniperiod = 0, prp_nfinperiod = 0, prp_nmescierre = 0, prp_nmesconact = 0, prp_ntipoperio = 1;
    QString prp_cmonelocal;
    QString prp_cactivartc;
    QString prp_lnombasoci = QStringLiteral("S");
    QString prp_lnofechsup = QStringLiteral("N");
    QString prp_cnofechsup = QStringLiteral("N");
    bool prp_cemicomndb = false;
    QString prp_cesnegocia = QStringLiteral("N");
    bool prp_aplicareferenciabanco = false;
    bool prp_saldoactu = false;   // installation 0180: the save's proof that the balances moved
};

MovementSwitches switchesFor(const Installation& in, const OpeningAnswers& a);

// The header column list of baencadocu the screen reads and the save writes (35, and
// cesnegocia as the 36th when the installation has it).
QStringList headerColumns(const MovementSwitches& s);
// The lines' columns (prp_camptabldet).
QStringList lineColumns();

// (description, code) lists of the status and type boxes.
using CodeList = std::vector<std::pair<QString, QString>>;
// mat_estado: six rows, descriptions filled with blanks to 14; the box offers the first five.
CodeList mat_estado();
// mat_tiposdocums: twelve rows; NDA and NDI read otherwise once a cancel or a save rebuilt it.
CodeList mat_tiposdocums(bool afterCancelOrSave);

// The shown header row's values that decide what the document allows and shows.
struct DocumentState {
    QString ctipodocum;
    QString cstatusmov;
    QString cmovextern;
    QString cnumoperac;
    QString cautoanula;
    QString ctransitom;
    qint64 nnumdocanu = 0;
    QString creimprime;
    QString cstatusnde;
    QString ctiposolic;
    QString cnumasient;
    qint64 nnumeorden = 0;
    QDate dfechaentr;
    static DocumentState of(const Cursor& header, int row = 0);
};

// The journal entry as shown: trimmed, filled with "0" on the left to 10; "0000000000" for none.
QString entryNumberShown(const QString& cnumasient);
// Modify: made here, no entry, and not a request or an annulment.
bool modifyAllowed(const DocumentState& d);
// The annul button: disabled by any of the six rules, enabled otherwise.
bool annulAllowed(const DocumentState& d);

struct Markers {
    bool delivery = false;
    QString deliveryText;        // "ENTREGADO  dd/mm/yyyy" or "NO ENTREGADO"
    bool delivered = false;      // teal; red otherwise
    bool annulment = false;
    QString annulmentText;
    bool foreign = false;        // "Doc. Foraneo"
    bool reprint = false;        // "REIMPRESO"
    QString requestKind;         // Lbltipdocu
    bool orderNumber = false;    // "# Orden:" shown
    bool transferState = false;  // the frame of a debit note
    QString transferText;
    bool batch = false;          // the batch is read and shown ("P")
};
Markers markersOf(const DocumentState& d, qint64 nnumdocume);

// A line of the document as read, with its account's description and whether it is the
// bank account's own line.
struct ShownLine {
    QString ccuentacon;   // as stored (with separators)
    QString cdescripci;
    QString ctipomovim;
    Decimal nmontomovi;
    QString cdocurefer;   // as stored
    QString cdetalleli;
    Decimal ntipocambi;
    QString ccodcentro;
    bool bankLine = false;
    int nnumelinea = 0;
};
// Numbers the lines: the bank line takes 1 and the lines before it move up by one, the
// others keep their relative order; with cordengene "S" ordered by the unmasked account
// (each keeping its number), otherwise by number.
std::vector<ShownLine> orderLines(std::vector<ShownLine> lines, bool byAccount);
// The reference as the grid shows it: a cheque's stored reference with " CK-" and its
// number, except for installation 0054. Only shown: the lines keep the stored text.
QString referenceShown(const QString& stored, const QString& ctipodocum, qint64 nnumdocume, bool client0054);

// The navigation key of a document as the search hands it back: the account, the type
// and the number right-aligned in 15 characters; and the key read back from that text.
QString keyText(const QString& account, const QString& type, qint64 number);
bool parseKeyText(const QString& text, QString* account, QString* type, qint64* number);

}  // namespace movements
