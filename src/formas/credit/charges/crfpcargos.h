#pragma once
// Credit charges (crcodcargo): the catalogue screen on cmgmantenimie, its controls on one
// screen in frames. The screen is thin: its widgets are copied into the view-model
// (ChargeForm) before each of the user's events and back after it; the rules
// (ChargeRules), the reading and writing of a row (ChargeRecord) and the save checks
// (ChargeSaveChecks) work on the view-model.
//
// Opening: the products (Cur_Deducc), the adding movement types (Tipos) and the daily
// closing switch (crparametr.cfechaflex) are read, each failure shown; the column list
// follows the installation and the cost centres (ChargeColumnList); the client boxes
// are shown by client.
//
// Controls (objectName: column): txtccodigocar, txtcdetacargo, optcaplisobre,
// optctipoperad, optcaplicable, OpgPeriodoSobre ccuotsobre, txtnvalorporc,
// chkcSobInteres csobinteres, txtnmontocarg, txtnmontomini, txtccuentacon (search
// cmdccuentacon), optccapitaliz, cmbproducto ccoddeducc, opgopcion cutilnumer,
// cmbnumerador cnumdeducc, cmbtipmovim ccodmovimi, txtcuentamov cctamovimi,
// chkcCalSobPri, chkcModiCarg, txtnPorcDifer, txtcCtaDiferi (search cmdcCtaDiferi),
// chktiempo cvariaxtie, chkcinterprod, chkcvariaxcan, chk_cconfircar, chk_cactivocar,
// cvapormont, chkproyecpendient cproyepend, txt_ndiaspendi, Chkccarsobhis, ccobracobr,
// chkcusarngdes, chkcinclotrca, chkcaplisolde, chkcaplicasti, chkPorcEsca caplporesc,
// chk_edades cranedades, chkAplicaRen capliqrenu, chkvarpercan, Chkcnocobcero,
// chkcusacrefut, chkcusacreter, Cmbccodcentro ccodcentro, txtdfechacrea, txtdfechamodi.
#include "ChargeForm.h"
#include "ChargeRules.h"

#include "clases/forms/CatalogueScreen.h"
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QHash>
#include <functional>
#include <memory>

class optiongroupqx;

class crfpcargos : public CatalogueScreen {
    Q_OBJECT
public:
    // fnc_getactcencosinvcre's form: the answer and the cost centres.
    using CostCentreSource = std::function<QString(const QString& screen, Cursor* centres)>;

    explicit crfpcargos(QWidget* parent = nullptr, const Installation& in = Installation::current(),
                        CostCentreSource costCentres = {});

    const charge::ChargeSetup& setup() const { return m_setup; }
    charge::ChargeForm& viewModel() { return m_form; }
    // The control that edits a column.
    QWidget* controlOf(const QString& column) const;
    bool prp_calculointeresdiario() const { return m_setup.prp_calculointeresdiario; }
    QString prp_mascara_cta;

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_validborrar() override;
    void met_ejepostsalv() override;
    void onPrint() override;

protected:
    bool load() override;
    bool init() override;
    QDate today() const override;

private:
    // What the installation and the cost centres decide before the screen is built.
    struct Start {
        ChargeColumnList list;
        Cursor centres;
        bool noneDefined = false;
    };
    static Start prepare(const Installation& in, const CostCentreSource& source);
    crfpcargos(QWidget* parent, Start start);

    // The widgets into the view-model, and back (inside a FillScope); a focus the rules
    // ask for is given at once, or after the event when a user's event asked.
    void capture();
    void present(bool deferFocus = false);
    // Runs a rule for a user's event: capture, the rule, present.
    void onUser(const std::function<void()>& rule);
    void wireEvents();
    void watchGroup(optiongroupqx* group, std::function<void()> entered, std::function<void()> left);
    void applyInstallation();
    void chainKeyboard();
    void fillLists();

    charge::ChargeSetup m_setup;
    charge::ChargeForm m_form;
    std::unique_ptr<charge::ChargeRules> m_rules;
    QHash<QString, QString> m_fieldOfColumn;
    int m_listsShown = -1;
    bool m_noCostCentres = false;   // active but none defined: said at start
    bool m_untickFutureIncome = false;
};
