#pragma once
// The transaction-line panel of the cashier window (DatosTrans) as state and rules, no
// widget: the kind, credit line or product, document, concept and payment type, each
// choice resetting the levels below it; the quota and balance boxes, the amount with its
// lock, the advance and minimum-quota spinners, the payer list and the transaction date.
// The save (LinePanel::Grabar1) checks the line and writes it into the receipt's lines
// (ReceiptCapture::cur_catransacc); nothing here writes to the database.
//
// Every choice is made through a method that says who made it (By::Cashier or
// By::Program), because some rules run only on the cashier's choice. What the panel needs
// of the database and of the other processes of the window (the loaders, the amounts due,
// the payer list, the date procedures, the line's saving reads) comes in LineServices, so
// the rules run in tests with scripted answers and the window wires the real ones.
//
//   LinePanel panel(capture, facts, services);
//   panel.open();                                  // the new-line button
//   panel.chooseProduct(0, By::Cashier);
//   panel.typeAmount(Decimal(50));
//   if (panel.Grabar1()) ...                       // the line is in capture.cur_catransacc
#include "core/Decimal.h"
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/capture/extraordinary/AccountLookups.h"
#include "formas/cashdesk/capture/extraordinary/ConceptRules.h"
#include "formas/cashdesk/lists/MemberLists.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace cashdesk::capture {

using window::MovementKind;
using window::TransactionLine;

enum class By { Cashier, Program };

inline const QString kCreditos = QStringLiteral("Créditos");
inline const QString kProductos = QStringLiteral("Productos");
inline const QString kExtraordinarios = QStringLiteral("Extraordinarios");

// An entry of a two-column list: what is shown and the code behind it.
struct Choice {
    QString description, code;
    // Products: the instance number (cnumdeducc) and minimum quota of the entry.
    QString instance;
    Decimal minQuota;
    // Concepts of products: the movement type cancels the instance (ccancelapr "S").
    bool cancels = false;
};

// A list of the panel with its current row (-1: none) and whether it is usable.
struct ChoiceList {
    std::vector<Choice> rows;
    int current = -1;
    bool enabled = true, visible = true;
    const Choice* value() const { return current >= 0 && current < int(rows.size()) ? &rows[size_t(current)] : nullptr; }
    QString code() const { return value() ? value()->code : QString(); }
    QString description() const { return value() ? value()->description : QString(); }
    void set(std::vector<Choice> r) { rows = std::move(r); current = rows.empty() ? -1 : 0; }
    void clear() { rows.clear(); current = -1; }
    int indexOfCode(const QString& c) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].code == c) return int(i);
        return -1;
    }
};

// A payer of a loan line (cargar_fiadores): a guarantor, or the member last.
struct Payer {
    QString name, id;
    QString amount;   // the guarantor's deduction as text with two decimals; "0" for the member
};

// What the loan of the chosen document gives the quota and balance boxes.
struct LoanFacts {
    Decimal ncuotapres, nsaldocred;
    QString carregload;
    bool hasGuarantors = false;
    std::optional<window::LoanMark> mark;   // the loan's transactions before this read
};

// The answer of a date-check procedure.
struct DateAnswer {
    QString permite, mensaje, mensaje2, fechamayor, tercero;
    QDate nueva_fecha;
};

// The instalments paid in advance: the amount's parts and, at the cap, the most allowed.
struct AdvanceAnswer {
    bool ok = false;
    Decimal amount;   // amortizacion + intcorrientes + cargos + intnocobr
    int nmaxadelan = 0;
};

// A freeze of the chosen product instance in force.
struct Freeze {
    Decimal nmontocong, nmtoprinci;
};

// The credit line's instalment switches (crcodlinea).
struct LineSwitches {
    QString ccrerevolu, ccuotaprog, ccuotacrec;
};

// What the window knows that the panel reads.
struct PanelFacts {
    MovementKind movement = MovementKind::Deposit;   // opttipmov
    bool productsAndCredits = true;                   // opgtipotran 1
    QString memberId, memberName, currency, user;
    QDate today;                                      // vpbdfechahoy
    QString prp_tipotrans = QStringLiteral("T");      // "D", "R" or "T"
    bool prp_usar_fecha_inferior = false;             // earlier credit dates
    bool prp_usar_fecha_inferior_producto = false;    // earlier product dates
    bool prp_existecamposfechas = false;
    QString vpbc_cautmodicp = QStringLiteral("N");
    qint64 linesPerReceipt = 0;                       // txtnlineasxrecibo
    bool prp_usadescuento = false;                    // invoice discounts worked with
    QString receiptNumber;                            // the header's receipt-number box
    Decimal cashBalance;                              // txtnsaldoefec
    Installation installation;
};

// The panel's reach into the database and the window's other processes. A function left
// empty answers as the nearest "nothing there": no rows, no procedure, accepted.
struct LineServices {
    // The loaders of the kind's lists.
    std::function<lists::CreditLists()> cargar_creditos;
    std::function<lists::ProductLists()> cargar_productos;
    std::function<std::vector<lists::ExtraordinaryConcept>()> cargar_extraordinarios;
    // The loan of an operation; no value when the read failed (the text in `lastError`).
    std::function<std::optional<LoanFacts>(const QString& operation)> readLoan;
    std::function<QString()> lastError;
    // calcular_cargos: the period's charges of the loan (0 for an empty operation).
    std::function<Decimal(const QString& operation)> calcular_cargos;
    // cargar_fiadores: the guarantors then the member.
    std::function<std::vector<Payer>(const QString& operation)> cargar_fiadores;
    // The member's payroll type read for a cancellation; false after a failed read.
    std::function<bool()> readPayrollKind;
    // cancelar_credito: the whole cancellation amount; no value on failure.
    std::function<std::optional<Decimal>(const QString& operation)> cancelar_credito;
    std::function<AdvanceAnswer(const QString& operation, int n)> calcular_adelanto_cr;
    // The distributions of the amount; a refusal has shown its message. The credit one
    // leaves its split in `amounts` (sobrante included).
    std::function<bool(const QString& operation, const Decimal& amount, LineAmounts& amounts)> distribuir_monto_abocredito;
    std::function<bool(const QString& product, const QString& instance, const Decimal& amount, LineAmounts& amounts)>
        distribuir_monto_aboprod;
    // The two date procedures (only when the switches are on); no value when the call failed.
    std::function<std::optional<DateAnswer>(const QDate& date)> creditDateCheck;
    std::function<std::optional<DateAnswer>(const QDate& date, const QString& product, const QString& member)>
        productDateCheck;
    std::function<Decimal()> prp_interes_calculado;
    // validar_arreglo for the operation and the amount typed.
    std::function<bool(const QString& operation, const Decimal& amount)> validar_arreglo;
    // fun_evalconpro (member, product, instance, amount).
    std::function<QString(const QString&, const QString&, const QString&, const Decimal&)> fun_evalconpro;
    // The save's reads: the large-transaction procedure (no value: the call failed; the
    // function itself empty: the procedure does not exist), the alert screen (lcresultado),
    // the instance's freezes in force (no value: the read failed), the credit line's
    // switches.
    std::function<std::optional<int>(const QString& currency, const QString& amountText)> largeTransaction;
    std::function<int(const QStringList& arguments)> cafpalerta;
    std::function<std::optional<std::vector<Freeze>>(const QString& product, const QString& instance)> freezes;
    std::function<std::optional<LineSwitches>(const QString& line)> lineSwitches;
    std::function<bool()> actFecPlaniExists;   // USP_Gen_General_ActuFechasPlani_Filter
    // The new instalment or term of the loan at the remaining balance (fun_calccuota,
    // fnc_calculaperiodo with the member's day base and the 0449 extra day).
    std::function<Decimal(const QString& operation, const Decimal& remaining)> newInstalment;
    std::function<qint64(const QString& operation, const Decimal& remaining)> newTerm;
    // met_distrentreproductos: the lines of a 0178 "0002" deposit split over the member's
    // products; no value when the split refused.
    std::function<std::optional<std::vector<TransactionLine>>(const TransactionLine& line)> met_distrentreproductos;
    // The cost distribution work set of the receipt's lines, dropped with a removed line.
    std::function<void(const QString& operation)> dropChosenPayroll;   // cur_plenvitran_apli
    // The lines limit reached: the panel closed and a form of payment opened.
    std::function<void()> openPaymentForm;
    // The extraordinary line's account box and cost centres: the account's description
    // among posting accounts, the desk's centres for the account, the expense concept's
    // centres and a centre's expense types.
    std::function<QString(const QString& account)> busca_cuenta;
    std::function<extraordinary::DeskCentres(const QString& account)> cargar_centros2;
    std::function<std::vector<apply::ListItem>()> cargar_centros;
    std::function<std::vector<apply::ListItem>(const QString& centre)> cargar_gastos;
    // The cost-centre distribution screen (modal, "CAJAS") given the account and the
    // distribution's name (empty the first time): the name it left, empty for none. The
    // distribution a name holds (absent when there is none).
    std::function<QString(const QString& account, const QString& name)> cofpmodcco;
    std::function<extraordinary::Distribution(const QString& name)> distribution;
    // The invoice-payment or discount screen of an "F" or "D" concept, opened by name.
    std::function<void(const QString& screen)> openConceptScreen;
    // Now, for the line's capture time.
    std::function<QDateTime()> now;
};

class LinePanel {
public:
    LinePanel(window::ReceiptCapture& capture, PanelFacts facts, LineServices services);

    window::ReceiptCapture& capture;
    PanelFacts facts;
    LineServices services;

    // The panel's controls.
    ChoiceList cmbTipoTransac, cmbProducto, cmbDocumento, cmbconcepto, cmbabono;
    QString txtDocumento;
    // The extraordinary line's account, cost centre and expense type, and whether the
    // expense-type list is shown.
    QString txtccuentacon, ccodcentro, cconcgasto;
    bool expenseListVisible = false, centreListVisible = false;
    // What the chosen concept shows and opens, the account's description, the expense
    // concept's lists (ccodcentro, cconcgasto) and the desk's centres of the account
    // (cmb_centrocosto).
    extraordinary::ConceptControls conceptShown;
    QString txtcdescripci;
    std::vector<apply::ListItem> centres, expenses;
    extraordinary::DeskCentres deskCentres;
    bool documentEnabled = true;
    bool prp_centrocost = false;
    QString numerorecibo;
    std::vector<Payer> payers;
    int payer = -1;
    bool payersEnabled = false;
    Decimal txtmonto, txtcuota, txtsaldocr;
    bool amountLocked = false;
    int spnCuotas = 0;
    bool spnCuotasEnabled = false;
    int spnncuotamini = 0;
    bool minQuotaShown = false;
    QDate txtfectran;
    bool dateEnabled = false;
    bool chkArreglo = false, chkArregloVisible = true;
    QString documentLabel = QStringLiteral("Documento"), productLabel = QStringLiteral("Producto");
    // Where the focus was sent last ("cmbTipoTransac", "txtmonto", ...).
    QString focus;

    // The window's switches and values the panel sets.
    bool prp_seleccionaproductos = false, prp_fechamayor = false, prp_tercero = false;
    QDate prp_nuevafecha;
    QString prp_coddeducc, prp_numdeducc, prp_nombrecurs;
    QString prp_actfecplan = QStringLiteral("N");
    bool calculacuota = false, calculaplazo = false;
    bool prp_esdecuento = false;
    QString txtDescripcion;   // the receipt's observations
    LineAmounts amounts;      // the last distribution's split
    lists::CreditLists credits;
    lists::ProductLists products;
    std::vector<lists::ExtraordinaryConcept> extras;
    QString linea_credito, producto;

    // The new-line button: editing on, the kind list filled and its first entry chosen.
    void open();
    // The modify button: the panel loaded from the line at `row`, as the program's changes.
    bool modify(int row);
    // The exit button ("Terminar de agregar").
    void close();
    bool editing() const { return capture.editando_transaccion; }
    bool modifying() const { return capture.modificando_transaccion; }

    // The cascade.
    void chooseKind(int row, By by);
    void chooseProduct(int row, By by);
    void chooseDocument(int row, By by);
    void chooseConcept(int row, By by);
    void choosePaymentType(int row, By by);
    void setAdvance(int n, By by);
    void setMinQuotas(int n);
    void choosePayer(int row);
    // The extraordinary line's account typed (or set by the program) and validated, an
    // expense concept's centre and expense type, the desk's centre of the account.
    void setAccount(const QString& account);
    void chooseCentre(int row);
    void chooseExpense(int row);
    void chooseDeskCentre(int row);
    // The amount typed and validated; false when it is refused (the focus stays).
    bool typeAmount(const Decimal& amount);
    bool validateAmount();
    // The date typed and validated; false when refused (the focus stays).
    bool typeDate(const QDate& date);
    bool validateDate();
    // validar_monto: 1 a choice is missing, 2 distributed, -1 refused.
    int validar_monto();

    // The save button, steps 1 to 13.
    bool Grabar1();
    bool validar_linea_transaccion();
    void salvar_transacciones();
    // Removes the line at `row` and compacts the lines.
    void borrar_transaccion(int row);
    // permite_nueva_transaccion: true while the receipt holds fewer lines than its limit;
    // otherwise its message and false.
    bool permite_nueva_transaccion();
    static QString linesLimitMessage(qint64 limit);
    // No pending edits are kept: nothing to discard.
    void revertir_transaccion() {}
    // The detail screens' return: the editing switch again.
    void volver();

    QString kind() const { return cmbTipoTransac.description(); }
    QString document() const { return kind() == kExtraordinarios ? txtDocumento.trimmed() : cmbDocumento.code().trimmed(); }

    static QString maximumMessage(const Decimal& maximum);

private:
    void setKind(const QString& k);
    void setCreditLine(const QString& line);
    void setProduct(const QString& product);
    void productMovementAmount();
    void minQuotaSpinner();
    void setQuota(const Decimal& quota);
    void resetForNextLine();
    void chooseExtraordinary();
    void validateAccount();
    void distributeAgain();
    extraordinary::LineInput extraordinaryInput() const;
    void say(const QString& text, Dialogs::Icon icon, const QString& title = QStringLiteral("Mensaje del sistema"));
    bool ask(const QString& text);
    QString client4() const;
    int m_modifiedRow = -1;
    std::optional<LoanFacts> m_loan;   // the loan of the chosen document
};

}  // namespace cashdesk::capture
