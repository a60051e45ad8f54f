// An input context for the tests: it keeps an on-screen keyboard's state as a desktop's would,
// up from the moment a widget asks for it until one withdraws it, and says so through
// QInputMethod::visibleChanged. Loaded by Qt when QT_IM_MODULE names it.

#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>
#include <QObject>
#include <QStringList>

namespace {

class RecordingInputContext final : public QPlatformInputContext {
  public:
    bool isValid() const override { return true; }
    bool isInputPanelVisible() const override { return visible_; }
    void showInputPanel() override { SetVisible(true); }
    void hideInputPanel() override { SetVisible(false); }

  private:
    void SetVisible(bool visible) {
        if (visible_ != visible) {
            visible_ = visible;
            emitInputPanelVisibleChanged();
        }
    }

    bool visible_ = false;
};

}  // namespace

class RecordingInputContextPlugin final : public QPlatformInputContextPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "recording.json")

  public:
    QPlatformInputContext* create(const QString& key, const QStringList& /*parameters*/) override {
        return key == QLatin1String("recording") ? new RecordingInputContext : nullptr;
    }
};

#include "RecordingInputContext.moc"
