#pragma once
// The credit-line screen's column list (propcampostabla) and its probe flags: a pure
// function of the installation's client code and the answers of the feature probes. The
// screen builds it when it starts (LineProbes::current()); tests build it for any client
// and any set of answers. The read, the positional insert and the update all use it, so a
// column a probe drops is neither read nor written.
//
// The list is the 230 base columns of schema/credit/LineColumns.h, then each appended
// column whose client code and flag hold, in the order of the table.
#include "schema/credit/LineColumns.h"
#include "services/Installation.h"

#include <QStringList>
#include <vector>

// What the screen's probes answered.
struct LineProbes {
    // USP_Sel_General_ValidaCampoTabla_Filter answered cexistecam "S" for the column.
    bool comimoragl = false;
    bool ccreinfutu = false;
    // USP_Sel_General_CargCampoActivo_Filter answered a row for cpercondis.
    bool cpercondisActive = false;
    // fnc_activocampotabla answered "S".
    bool ccuoperdevActive = false;
    bool ccuodevdesActive = false;
    // fnc_existeusp for the two procedures of the level instalment with accrued interest.
    bool ccuoperdevProcedures = false;
    // fnc_existecampotabla on crcodlinea.
    bool ndiasntins = false;
    bool ccapacfiad = false;

    // The answers of the signed-in installation's database.
    static LineProbes current();
};

// The screen's flags, "S" or "N" on the screen; true here means "S".
struct LineFlags {
    bool prp_comimoragl = false;
    bool prp_exreinfutu = false;
    bool prp_cpercondis = false;
    bool prp_ccuoperdev = false;
    bool prp_ccuodevdes = false;
    bool prp_ndiasinst = false;
    bool prp_ccapacfiad = false;

    bool on(const QString& flag) const;
};

class LineColumnList {
public:
    static LineColumnList build(const Installation& in, const LineProbes& probes);

    const QStringList& columns() const { return m_columns; }
    const std::vector<const schema::credit::LineColumn*>& listed() const { return m_listed; }
    const LineFlags& flags() const { return m_flags; }
    const Installation& installation() const { return m_installation; }
    bool has(const QString& column) const { return m_columns.contains(column, Qt::CaseInsensitive); }
    bool isClient(std::initializer_list<const char*> codes) const { return m_installation.isClient(codes); }

private:
    Installation m_installation;
    QStringList m_columns;
    std::vector<const schema::credit::LineColumn*> m_listed;
    LineFlags m_flags;
};
