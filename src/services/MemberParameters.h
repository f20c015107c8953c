#pragma once
// The member-parameters row (asparamete) and the general-parameters row (geparamgen),
// read once and typed, for every screen and process that follows their settings.
//
//   MemberParameters p;
//   switch (readMemberParameters(p)) {
//   case ParameterRow::Failed: ... the read failed (lastSqlError() tells why) ...
//   case ParameterRow::Missing: ... no row: every value is empty ...
//   case ParameterRow::Found: if (p.cusactains) ...
//   }
//
// Flags are true for "S" only; codes and texts come without trailing blanks; a column
// that the database lacks (several exist only in some databases) or that holds NULL reads
// as the empty value of its type. ctipasiben and dfecreingr are optional: no value when
// NULL (or empty). cconsliqui, stored as text of digits, reads as a number (0 while no
// liquidation number has been set).
//
// The reads run on the shared connection unless one is given; inside an open transaction
// they run under a savepoint, so a failure leaves the caller's transaction usable.
#include <QDate>
#include <QString>
#include <optional>

class Connection;

enum class ParameterRow { Found, Missing, Failed };

struct MemberParameters {
    // Defaults of a new member and the member master's switches.
    bool cuticedul = false;
    QString ctipocedul;
    QString ctipopagod;
    QString ctipodedud;
    QString cinstidefa;
    QString cdivisidef;
    QString cconstatde;
    bool cconentrde = false;
    bool cconsalide = false;
    QString ccodpredef;
    QString cforenvdef;
    QString cconafidef;
    QString cnomentdef;
    QString cnaciodefa;
    bool cingfesal = false;
    QString ccodrenunc;
    QString ccodtramit;

    // Labour conditions given on entry and on leaving; empty when none.
    QString ccodcondle;
    QString ccodcondls;

    // Written empty by every save of the parameters screen; nothing reads them.
    QString ccodstaliq;
    QString ccodliqint;

    // Resignations and liquidations.
    bool caplantran = false;
    bool cpermfecpl = false;
    qint64 cconsliqui = 0;
    QString cmoviliqui;
    QString cconcepliq;
    QString cmovicusor;
    QString cmovicusde;
    QString cprocusori;
    QString cprocusdes;
    QString cprosalsob;

    // The installation's word for members: true "Asociado(s)", false "Cliente(s)".
    bool cesasociad = false;

    // Liquidations (continued).
    QString ctipasient;
    QString ccomenliq1;
    QString ccomenliq2;
    bool cIgnoraVal = false;
    std::optional<QString> ctipasiben;

    // The default criterion of member searches: "I" identification, "N" name.
    QString ctipobusca;

    // The word for work units: true "Centro(s) de Trabajo", false "Unidad(es) Programática(s)".
    bool cescentrab = false;

    // Account statements: the default format number and what is shown by default.
    int crepestcta = 0;
    bool cmuestfian = false;
    bool cfiadxoper = false;
    bool cmuesdispo = false;

    // Liquidations, passwords, pensions and statement outputs.
    bool caplfecren = false;
    QString cRepCorreo;
    QString cRepoClave;
    bool cutiempres = false;
    int nidempresa = 0;
    bool cutidatcre = false;
    QString cmensajead;
    int nnumcclave = 0;
    bool cvacaminst = false;
    QString cprocusoEX;
    QString cprocusdEX;
    QString crutasalid;

    // Members' e-mails and the statement comment.
    QString ccommemail;
    QString cnombmail1;
    QString cpuesmail1;
    QString cnombmail2;
    QString cpuesmail2;
    QString ccomentari;
    QString crutaenvmo;

    // The second cheque and the liquidation's ledger accounts.
    bool cgendosche = false;
    QString ccuentacon;
    QString ccodbanche;
    QString cctabanche;
    QString ccomentar2;
    bool ccambliqut = false;
    QString ccuentaliq;
    bool cutfeliqin = false;
    bool cusactains = false;

    // Switches of the member master, the web and the liquidation interest.
    bool cencripcla = false;
    bool cbloqtrans = false;
    bool cusafepare = false;
    bool cImpTabPag = false;
    bool cUsaUltDia = false;
    bool permodfech = false;
    bool cmuestfoto = false;
    QString cemailcome;
    bool cusamaspcu = false;
    int ntimertime = 0;
    int nbloquemai = 0;
    bool cajuplazca = false;
    bool cliqcuentr = false;
    bool crecaintcr = false;
    bool chabcampca = false;
    QString crutaimage;

    // Columns that only some databases have (empty when missing).
    bool ccleyusura = false;
    bool cpermeneda = false;
    bool chabautliq = false;
    QString ccuentadon;
    QString ctitubolet;
    QString crutaadici;
    bool cajusplazo = false;
    QString ccorreoliq;
    bool creingcust = false;
    int ncantreing = 0;
    std::optional<QDate> dfecreingr;
    bool cusapriori = false;
    bool cnocusrenu = false;
    bool cUsaCorPen = false;
    bool cManTraLiq = false;
    bool cIntCorLiq = false;
    bool cbloqueinf = false;
    bool ccapacespe = false;

    // Further custody pairs and the kinds of member note, not shown by the parameters screen.
    QString cprocusor1;
    QString cprocusor2;
    QString cprocusor3;
    QString cprocusor4;
    QString cprocusde1;
    QString cprocusde2;
    QString cprocusde3;
    QString cprocusde4;
    QString ctipaccemb;
    QString ctipaccsob;
};

struct GeneralParameters {
    QString cextencion;    // extension of the statement files, upper case, without the dot
    QString crutaimpre;    // folder of reports and exports
    QString crutarctem;    // folder proposed for the member listing's export
    bool cusamapi = false; // true: mail through a MAPI session; false: through SMTP
    QString cDireccIP;     // address of the SMTP server
    // True unless the column holds "N": with "N" the analytic ledger's export drives the
    // spreadsheet application, any other value (an empty one too) selects the other export.
    bool cutiopeofi = false;
    bool ceslanubec = false;  // the installation runs in the cloud
};

ParameterRow readMemberParameters(MemberParameters& out, Connection* conn = nullptr);
ParameterRow readGeneralParameters(GeneralParameters& out, Connection* conn = nullptr);
