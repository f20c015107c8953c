#pragma once
// The journal-entry editor: shows any entry of coasientos, whatever its status, with its
// lines; creates entries by hand, modifies and deletes entries not yet posted, copies an
// existing entry into a new one (optionally reversed), posts the entry shown and prints
// it. The lines grid is cofpediasiLines; what is written goes through cofpediasiSave (the
// journal-entry writer and the posting service); the printouts are cofpediasiPrint.
//
// What the editor guards: every line of an entry is loaded, also one whose
// account the chart no longer holds (shown flagged; the save is refused until the account
// is corrected, so a modification can never drop it); a modification or deletion acts
// only on an entry that is still not posted when the transaction runs; a cost-centre
// distribution is refused unless it adds up to 100 % or to the line's amount, and its
// rounding remainder goes to the last share, so the entry stays balanced.
//
// Controls (objectName: caption or content):
//   Cmgmantedetalle1  the maintenance group of coasientos (search: the entry search)
//   CmbTipAsie  "Tipo de Asiento"     TxtNumAsie  "N° Asiento"     TxtFecAsie  "Fecha"
//   CmbEstAsie  "Estado"              EdtDesAsie  "Detalle"        ChkMarcado  "Marcado"
//   txtforaneo  "Foráneo:"            txtusuario  "Cód. Usuario:"
//   txtmontodeb, txtmontohab (totals), txtdiferenc "Diferencia", txtnumlinea "N° de líneas",
//   txtlineaact "Línea actual", TxtDetalle (the current line's detail), chkmedpag
//   "Reporte Media Página", cmgprocvar with cmdaplicar "Aplicar Asiento Contable",
//   CmdConsult "Información General del Asiento", cmdbusqava "Búsqueda especial de
//   asientos", Botonimpresora1 (client "0061" only), GrdDetAsie (the lines).
#include "cofpediasiGroup.h"
#include "cofpediasiLines.h"
#include "cofpediasiSave.h"
#include "cofpediasiSettings.h"

#include "clases/forms/frmformsimple.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include <QDate>

class QLabel;
class QPushButton;
class botonimpresora;
class checkboxqx;
class clseditbox;
class cmbingrsql;
class txtdetalle;
class txtfechas;
class txttexcarc;

class cofpediasi : public frmformsimple, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit cofpediasi(QWidget* parent = nullptr);
    ~cofpediasi() override;

    // Controls.
    cofpediasiGroup* Cmgmantedetalle1 = nullptr;
    cmbingrsql* CmbTipAsie = nullptr;
    txttexcarc* TxtNumAsie = nullptr;
    txtfechas* TxtFecAsie = nullptr;
    cmbingrsql* CmbEstAsie = nullptr;
    clseditbox* EdtDesAsie = nullptr;
    checkboxqx* ChkMarcado = nullptr;
    txttexcarc* txtforaneo = nullptr;
    txttexcarc* txtusuario = nullptr;
    txtdetalle* txtmontodeb = nullptr;
    txtdetalle* txtmontohab = nullptr;
    txtdetalle* txtdiferenc = nullptr;
    txtdetalle* txtnumlinea = nullptr;
    txtdetalle* txtlineaact = nullptr;
    txttexcarc* TxtDetalle = nullptr;
    checkboxqx* chkmedpag = nullptr;
    QPushButton* cmdaplicar = nullptr;
    QPushButton* CmdConsult = nullptr;
    QPushButton* cmdbusqava = nullptr;
    botonimpresora* Botonimpresora1 = nullptr;
    cofpediasiLines* GrdDetAsie = nullptr;

    // Settings read at opening, and the screen's state.
    const cofpediasiSettings& settings() const { return m_settings; }
    qint64 prp_nnumregcon = 0;
    bool prp_indincmod = false;        // from new until the print offer after its save
    bool prp_limportasi = false;       // the import offer is pending
    QString prp_cllaveasie;            // the key handed back by the entry searches
    int prp_tipverpres = 0;            // 1 once a debit or a credit was accepted

    // The entry shown (the group's cursor coasientos) and the lines on screen.
    Cursor& entry();
    Cursor& curdetasie_0004();

    // The checks and actions the controls run.
    bool validar_fecha(const QDate& date, bool posting);
    bool checkNumber();                 // the number check
    void chooseType();                  // a type chosen while an entry is created
    void offerImport();
    void aplicarAsiento();              // the apply button
    void busquedaEspecial();            // the special search button
    void informacionGeneral();          // the information button
    // Shows the entry of a key handed back by a search (type followed by number).
    bool showEntryOfKey(const QString& key);

    // Maintenance callbacks.
    void met_iniciabarra() override;
    void met_actuobjssql() override;
    void met_actudetalle() override;
    void met_actualiobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    void met_desactvobjs() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void met_ejepostsalv() override;
    void onSearch() override;
    void met_imprimedats() override;

protected:
    bool load() override;
    bool init() override;
    void unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc does not close the screen (a dialog's default): only the group's exit does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    bool refuseOpening(const QString& text, const QString& title = QStringLiteral("Mensaje de error"),
                       Dialogs::Icon icon = Dialogs::Icon::Exclamation);
    // The types list: every type, or those used only by accounting.
    bool readTypes(bool onlyAccounting);
    void fillTypes();
    // The lines of an entry into the lines list (step 3 of loading), the sides exchanged
    // when `reverse`. False after a message when a read failed.
    bool loadLines(const QString& type, const QString& number, const QString& status, bool reverse);
    void showTotals();
    void showCurrentLine();
    void applyEnabling();
    void lockHeader();
    void closeScreen();
    bool askRight(int level, const QString& refusal);
    bool keyOf(const QString& key, QString* type, QString* number);
    cofpediasiSave::Header headerValues() const;
    cofpediasiGroup::Written writeEntry(MaintenanceAction action);
    QDate workingDate() const;

    cofpediasiSettings m_settings;
    bool m_offerPrint = false;
    QLabel* lbtusuario = nullptr;
};
