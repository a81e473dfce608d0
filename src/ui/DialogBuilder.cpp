#include "DialogBuilder.h"

#include "ButtonsUI.h"
#include "ColorPaletteUI.h"
#include "ComboUI.h"
#include "ContainerUI.h"
#include "EditUI.h"
#include "LabelUI.h"
#include "ListUI.h"
#include "PaintManager.h"
#include "RangeUI.h"
#include "ResourceFile.h"
#include "ResourceManager.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QSlider>
#include <QStackedWidget>
#include <QUiLoader>

#include <cstdio>
#include <vector>

namespace mirab::ui {

// Records every widget it makes, so that exactly the skin's widgets get controls (and
// not the inner parts of Qt's composite widgets). One serves every builder of the process.
class SkinLoader : public QUiLoader {
public:
    static SkinLoader& Shared();

    IControlFactory* factory = nullptr;
    std::vector<QWidget*> made;

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = Make(className, parent);
        widget->setObjectName(name);
        made.push_back(widget);
        return widget;
    }

private:
    QWidget* Make(const QString& className, QWidget* parent) {
        if (QtWidgets().contains(className)) {
            return QUiLoader::createWidget(className, parent);
        }
        if (className.compare(CColorPaletteUI::kElementName, Qt::CaseInsensitive) == 0) {
            return CColorPaletteUI::CreateWidget(parent);
        }
        if (CControlUI* control = factory ? factory->CreateControl(className) : nullptr) {
            control->GetWidget()->setParent(parent);
            return control->GetWidget();
        }
        std::fprintf(stderr, "mirab: unknown skin element %s, shown as an empty container\n",
                     qPrintable(className));
        return new QWidget(parent);
    }

    // Asking for them builds the list anew each time; every widget of every skin asks.
    const QSet<QString>& QtWidgets() {
        if (qtWidgets_.isEmpty()) {
            const QStringList names = availableWidgets();
            qtWidgets_ = QSet<QString>(names.begin(), names.end());
        }
        return qtWidgets_;
    }

    explicit SkinLoader(QObject* parent) : QUiLoader(parent) {}

    QSet<QString> qtWidgets_;
};

// Our own elements come from the factory: Designer's plug-ins are never looked for. A new
// QUiLoader looks for them at once in the library paths (and loads what it finds there),
// so it is made while there are none.
SkinLoader& SkinLoader::Shared() {
    static QPointer<SkinLoader> shared;
    if (!shared) {
        const QStringList paths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({});
        shared = new SkinLoader(QCoreApplication::instance()); // it goes with the application
        QCoreApplication::setLibraryPaths(paths);
    }
    return *shared;
}

namespace {

CControlUI* WrapContainer(QWidget* widget) {
    if (qobject_cast<QHBoxLayout*>(widget->layout())) {
        return new CHorizontalLayoutUI(widget);
    }
    if (qobject_cast<QVBoxLayout*>(widget->layout())) {
        return new CVerticalLayoutUI(widget);
    }
    return new CContainerUI(widget);
}

CControlUI* Wrap(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return new CComboUI(combo);
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        return new CListUI(list);
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        return new CCheckBoxUI(check);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->isCheckable() ? static_cast<CControlUI*>(new COptionUI(button))
                                     : new CButtonUI(button);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return new CEditUI(edit);
    }
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        return new CSliderUI(slider);
    }
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        return new CProgressUI(bar);
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
        return new CTabLayoutUI(stack);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->wordWrap() ? new CTextUI(label) : new CLabelUI(label);
    }
    return WrapContainer(widget);
}

// Skin attributes are the widget's dynamic properties; "resourcetext" goes first so that
// the texts set with it are read as ids.
void ApplyAttributes(CControlUI* control) {
    QWidget* widget = control->GetWidget();
    QList<QByteArray> names = widget->dynamicPropertyNames();
    std::stable_partition(names.begin(), names.end(),
                          [](const QByteArray& n) { return n == "resourcetext"; });
    for (const QByteArray& name : names) {
        if (name.startsWith("_q_")) {
            continue;
        }
        control->SetAttribute(QString::fromLatin1(name), widget->property(name).toString());
    }
}

} // namespace

CControlUI* CDialogBuilder::Create(const QString& skinFile, CPaintManagerUI* manager,
                                   IControlFactory* factory) {
    const QString path = CResourceManager::Instance().ResourceFile(skinFile);
    if (cachedFile_ != path) {
        auto skin = ReadResourceFile(path);
        if (!skin) {
            std::fprintf(stderr, "mirab: cannot open skin %s\n", qPrintable(path));
            return nullptr;
        }
        cachedSkin_ = std::move(*skin);
        cachedFile_ = path;
    }
    QBuffer buffer(&cachedSkin_);
    buffer.open(QIODevice::ReadOnly);
    SkinLoader& loader = SkinLoader::Shared();
    loader.factory = factory;
    loader.made.clear();
    loader.setWorkingDirectory(QDir(CResourceManager::Instance().GetResourcePath()));
    QWidget* root = loader.load(&buffer);
    if (!root) {
        std::fprintf(stderr, "mirab: skin %s: %s\n", qPrintable(path),
                     qPrintable(loader.errorString()));
        return nullptr;
    }
    // The controls' DoInit may build skins of their own with the same loader.
    const std::vector<QWidget*> made = std::move(loader.made);
    loader.made.clear();
    std::vector<CControlUI*> controls;
    for (QWidget* widget : made) {
        CControlUI* control = CControlUI::FromWidget(widget);
        control = control ? control : Wrap(widget);
        control->SetManager(manager);
        ApplyAttributes(control);
        controls.push_back(control);
    }
    CControlUI* rootControl = CControlUI::FromWidget(root);
    if (manager && !manager->GetRoot()) {
        manager->SetRoot(rootControl);
    }
    for (CControlUI* control : controls) {
        if (!factory || !factory->InitLater(*control)) {
            control->DoInit();
        }
    }
    // Captions named by "buddy" may come after the controls they caption.
    for (CControlUI* control : controls) {
        control->RefreshAccessibleName();
    }
    return rootControl;
}

} // namespace mirab::ui
