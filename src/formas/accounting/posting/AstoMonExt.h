#pragma once
// The foreign-currency side of the ledger: the twin step that posting, the monthly
// closing and the fiscal closing run first when coparametr.cciemonext is "S". Each step
// runs on the shared connection inside the caller's transaction, so a failure of what
// follows undoes it too, and answers true or false with the reason in cmensaje.
//
// The installation's own side derives from this class and installs its factory; the
// default side answers true and does nothing.
#include <QString>
#include <functional>
#include <memory>

class AstoMonExt {
public:
    using Factory = std::function<std::unique_ptr<AstoMonExt>()>;

    virtual ~AstoMonExt() = default;

    virtual bool mayorizacion_preliminar() { return true; }
    virtual bool mayorizacion_firme() { return true; }
    virtual bool cerrar_contabilidad() { return true; }
    virtual bool cierre_fiscal() { return true; }

    QString cmensaje;

    // The object of the installation; null when it cannot be created.
    static std::unique_ptr<AstoMonExt> create();
    // An empty factory puts the default side back.
    static void setFactory(Factory f);
};
