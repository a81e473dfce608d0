#pragma once

#include "Notify.h"

#include <QString>

namespace mirab::ui {

class CControlUI;
class CPaintManagerUI;

// Builds controls from a skin: a Qt Designer file under the resource folder. Every
// widget of the skin gets its control (by its Qt class), dynamic properties become
// control attributes, custom element classes come from the factory (or are our own, like
// "ColorPalette"). When the manager has no root yet, the new root becomes it. Then every
// new control runs DoInit, parents first, except those the factory runs later. One builder may
// build the same skin many times (rows of a list).
class CDialogBuilder {
public:
    CDialogBuilder() = default;
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // The root control, or nullptr (with a line on stderr) when the skin is missing or
    // broken. The caller adds the root to a container or a window.
    CControlUI* Create(const QString& skinFile, CPaintManagerUI* manager,
                       IControlFactory* factory = nullptr);

private:
    QString cachedFile_;
    QByteArray cachedSkin_;
};

} // namespace mirab::ui
