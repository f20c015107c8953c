#pragma once
// met_cusanotica: whether the draft notices of client 0186 are in use, asked of the
// server's notice parameters at the window's set-up and again at every apply, so a change
// of the cash notice settings takes effect on the next receipt.
#include "services/Installation.h"

#include <QString>

class Connection;

namespace cashdesk::notices {

inline constexpr const char* kNoticeParameters = "USP_Sel_Cobros_CargaParamNotif_Filter";

// "S" or "N": "N" where caparametr has no cusanotica or the server answers no row; a
// failed call is logged, its text shown, and answers "N".
QString met_cusanotica(Connection& c, const Installation& in);

// The switch of an apply (prp_cusanotica): client 0186 asks met_cusanotica, every other
// installation answers "N".
QString noticeSwitchOfApply(Connection& c, const Installation& in);

}  // namespace cashdesk::notices
