#pragma once
// The member-parameters screen's fifteen switches and its column list (prp_campostabla),
// a pure function of the installation (client code and probe answers) and of the
// company's telephone area code (gecompania.ccodareate). The screen builds it once when
// it opens; tests build it for any client and database.
//
// The list is the columns of schema/members/MemberParamColumns.h in their order, leaving
// out each column whose client does not match (cajuplazca 0090, crutaimage 0362 and
// 0435) or whose switch is off: 85 columns with nothing probed, up to 105.
#include "schema/members/MemberParamColumns.h"
#include "services/Installation.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

struct MemberParamSwitches {
    bool prp_exdonacion = false;
    bool prp_titboleta = false;
    bool prp_clientecampo = false;
    bool prp_cajusplazo = false;
    bool prp_correoliqui = false;
    bool prp_actusalario = false;
    bool prp_afiliadosmenores = false;
    bool prp_habilita4294 = false;
    bool prp_cbloqueinf = false;
    bool prp_capacidadespecial = false;
    bool prp_creingcust = false;
    bool prp_cusapriori = false;
    bool prp_cusacorpen = false;
    bool prp_cactu13404 = false;
    bool prp_cmensajliq = false;

    bool on(schema::memberparams::Switch s) const;
    bool& flag(schema::memberparams::Switch s);
    static MemberParamSwitches of(const Installation& in, const QString& areaCode);
};

class MemberParamColumnList {
public:
    static MemberParamColumnList build(const Installation& in, const QString& areaCode);

    const QStringList& columns() const { return m_columns; }
    const std::vector<const schema::memberparams::MemberParamColumn*>& listed() const { return m_listed; }
    const MemberParamSwitches& switches() const { return m_switches; }
    bool has(const QString& column) const;
    bool isClient(std::initializer_list<const char*> codes) const { return m_installation.isClient(codes); }
    // Whether the database has the procedure that keeps the voucher's message as typed
    // (USP_Sel_Asociados_GetMensaLiquAso_Filter): the writer then leaves it untrimmed.
    bool messageProcedure() const { return m_messageProcedure; }
    const Installation& installation() const { return m_installation; }

private:
    Installation m_installation;
    MemberParamSwitches m_switches;
    QStringList m_columns;
    std::vector<const schema::memberparams::MemberParamColumn*> m_listed;
    bool m_messageProcedure = false;
};
