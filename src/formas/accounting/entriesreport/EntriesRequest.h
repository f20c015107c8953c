#pragma once
// The entries report's choices as the screen holds them at the print (cofrasient), as
// values: what to select (type, numbers, movement kind, dates, foreign, creator,
// modified, unbalanced, bank documents, cost centre) and how to print it. The numbers
// are the boxes' digits as typed, so a bound of more than ten digits can be refused.
#include <QDate>
#include <QString>

namespace entriesreport {

// The three texts of the movement list.
inline constexpr const char* kApplied = "Aplicados del Mes";
inline constexpr const char* kHistory = "Historicos";
inline constexpr const char* kTransit = "Transitos";
// The two texts of the include list.
inline constexpr const char* kHeadersOnly = "Solo Encabezado";
inline constexpr const char* kWithLines = "Con Detalle";

struct Request {
    // Selection.
    bool allTypes = true;            // chkemiasie
    QString entryType;               // cmbtipoasien's code
    bool exceptType = false;         // chkexctpas
    QString exceptedType;            // cmbtipasi2's code
    QString exceptedTypeText;        // its list text: code, two blanks, description
    QString firstNumber, lastNumber; // txtasiento1, txtasiento2: digits
    QString movement = QString::fromLatin1(kApplied);   // cmbmovimiento
    QString include = QString::fromLatin1(kHeadersOnly); // cmbincluir
    bool byDates = false;            // chkfechas
    QDate start, end;                // txtfechaini, txtfechafin
    bool foreignOnly = false;        // chkforaneo
    int foreign = 1;                 // optmovsfora: 1 "Sí", 2 "No"
    bool byUser = false;             // chkusuario
    QString user;                    // cmbusuarios's code
    bool modifiedOnly = false;       // chkModificados
    bool unbalancedOnly = false;     // ChkEmiDesc
    QString origin = QStringLiteral("1");   // cmbcorigen: "1" all, "2" bank documents
    bool byBank = false;             // chkinstban
    QString bank;                    // cmbinstban
    bool byAccount = false;          // chkcuenban
    QString bankAccount;             // cmbcuenban
    bool byDocumentType = false;     // chktipodoc
    QString documentType;            // cmbtipodoc
    bool centreShown = false;        // Check_centro visible
    bool byCentre = false;           // Check_centro ticked
    int centreOption = 2;            // Opt_centro: 1 with a centre, 2 without
    QString centre;                  // cboccodcentro (empty: every centre)

    // Print options.
    bool pagePerEntry = false;       // ChkImpAsiePag
    bool fullHeader = false;         // chkencacomp
    bool completeDetail = false;     // chkDetaAsie
    bool showCreator = false;        // chbusucrador
    bool showDescription = false;    // ChkDescripcion
    bool showMemberName = false;     // chknombre
    bool byAccountSummary = false;   // chkrescta
    bool originCurrency = false;     // chkmonedaorig

    // Client boxes.
    bool specialDetailed = false;    // chkespecialdeta (0288)
    bool specialWorkbook = false;    // chkRepEspeVESTRANO (0513)
    bool specialDetail = false;      // chkEmiDetaEsp (0225)
    bool specialSummary = false;     // chkEmiResuEsp (0225)
    bool audit = false;              // chkauditoria (0004)
    bool toSpreadsheet = false;      // chk_emitirexcel (0008)

    QString client;                  // velnor.pcodigocliente

    bool withLines() const { return include == QLatin1String(kWithLines); }
    bool isClient(const char* code) const { return client.startsWith(QString::fromLatin1(code)); }
};

// The status letter and the line table of a movement kind; an unknown kind gives empty
// texts (the caller refuses it first).
QString statusOf(const QString& movement);
QString lineTableOf(const QString& movement);

}  // namespace entriesreport
