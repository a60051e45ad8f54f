#include "qt/widgets/NameText.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace glimmertail {

QString NameAsShown(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Stateless, so that a sequence cut short at the end counts as invalid too; a leading byte
    // order mark is part of the name like any other character.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(view);
    if (!utf8.hasError()) {
        return text;
    }
    // Qt's ICU-backed decoder; the bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
    // come out as the control characters of the same number, as on Windows.
    QStringDecoder windows1252("windows-1252", QStringDecoder::Flag::Stateless);
    return windows1252(view);
}

}  // namespace glimmertail
