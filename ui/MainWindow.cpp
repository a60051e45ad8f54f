#include "MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <utility>

#include "BoardPainter.h"
#include "ClassicFont.h"
#include "ErrorBox.h"
#include "FieldCanvas.h"
#include "KeyCodes.h"
#include "NamePrompt.h"
#include "ShowTop10.h"
#include "game/SpeedFigure.h"
#include "game/SpeedKeys.h"
#include "scores/ScoreFile.h"

namespace glimmertail {

inline constexpr int StartCandles = 5;

TForm1::TForm1(std::string scoreFilePath, std::uint32_t randomSeed, QWidget* parent)
    : QMainWindow(parent),
      scoreFilePath_(std::move(scoreFilePath)),
      random_(randomSeed),
      game_(Timer, random_, [this] { GameOver(); }) {
    setWindowTitle(QStringLiteral("tapervine"));
    setFont(ClassicFont());
    move(256, 103);
    resize(550, 600);

    canvas_ = new FieldCanvas(
        [this](QPainter& painter, const QRegion& area) { FormPaint(painter, area); }, this);
    setCentralWidget(canvas_);
    BuildMenu();

    connect(&Timer, &GameTimer::OnTimer, this, &TForm1::TimerTimer);
    // Keys belong to the game whichever of the window's widgets has focus.
    qApp->installEventFilter(this);

    RunHandler(nullptr, [this] { FormCreate(); });

    // The pictures are first needed when the window shows; loading them after the name prompt
    // brings the prompt up sooner.
    setWindowIcon(QIcon(QStringLiteral(":/assets/Candle.ico")));
    sprites_ = SpriteSet::Load();
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    Timer.SetEnabled(false);
    RunHandler(nullptr, [this] { FormDestroy(); });
}

void TForm1::SetDialogs(TTop10* top10, QDialog* about, QDialog* help) {
    top10_ = top10;
    about_ = about;
    help_ = help;
}

void TForm1::FormCreate() {
    ReadScoreFile(scoreFilePath_, table_);
    table_.PlayerName = AskPlayerName(table_.TopNames[WorkingSlot]);
    game_.NewGame();
    for (int i = 0; i < StartCandles; ++i) {
        game_.PlaceCandle();
    }
    game_.ComposeBoard();
}

void TForm1::FormDestroy() {
    WriteScoreFile(scoreFilePath_, table_);
}

void TForm1::BuildMenu() {
    QMenuBar* mainMenu = menuBar();
    connect(mainMenu->addAction(QStringLiteral("Pause")), &QAction::triggered, this,
            &TForm1::Pause1Click);
    QMenu* menu = mainMenu->addMenu(QStringLiteral("Menu"));
    connect(menu->addAction(QStringLiteral("About")), &QAction::triggered, this,
            &TForm1::About1Click);
    connect(menu->addAction(QStringLiteral("Help")), &QAction::triggered, this,
            &TForm1::Help1Click);
    connect(menu->addAction(QStringLiteral("Top 10 ")), &QAction::triggered, this,
            &TForm1::op101Click);
    connect(mainMenu->addAction(QStringLiteral("New Game -F2-")), &QAction::triggered, this,
            &TForm1::NewGame1Click);
}

void TForm1::TimerTimer() {
    RunHandler(this, [this] {
        game_.MoveSnake();
        game_.ComposeBoard();
        // Only the sprites that changed: the rest of the screen already shows this board.
        const QRegion changed = shown_.AreaToRefresh(game_.Board, canvas_->rect());
        if (changed.isEmpty()) {
            ShowTitle();  // nothing to paint, but the speed keys may have had their say
        } else {
            canvas_->repaint(changed);  // the paint sets the title
        }
    });
}

void TForm1::GameOver() {
    // The clock is already stopped, so no tick arrives while the table is up.
    table_.EnterResult(game_.SnakeLength);
    if (top10_ == nullptr) {
        return;
    }
    if (top10_->isVisible()) {
        top10_->FormShow();  // opened from the menu: bring it up to date, open no second one
    } else {
        top10_->exec();
    }
}

void TForm1::FormPaint(QPainter& painter, const QRegion& area) {
    PaintBoard(painter, game_.Board, sprites_, area);
    shown_.Painted(game_.Board);
    ShowTitle();
}

void TForm1::ShowTitle() {
    const QString title = TitleLine();
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

QString TForm1::TitleLine() const {
    return QStringLiteral("LENGTH: %1    SPEED: %2 mph")
        .arg(game_.SnakeLength)
        .arg(SpeedFigure(Timer.Interval()));
}

void TForm1::FormKeyDown(std::int32_t virtualKey) {
    switch (virtualKey) {
        case VK_PAUSE:
            Pause1Click();
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            game_.Direction = virtualKey;
            break;
        case VK_ADD:
        case VK_OEM_PLUS:
            Timer.SetInterval(FasterInterval(Timer.Interval()));
            break;
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
            Timer.SetInterval(SlowerInterval(Timer.Interval()));
            break;
        case VK_F2:
            NewGame1Click();
            break;
        default:
            break;
    }
}

void TForm1::Pause1Click() {
    Timer.SetEnabled(!Timer.Enabled());
}

void TForm1::NewGame1Click() {
    game_.NewGame();
    game_.ComposeBoard();
}

// The clock is left alone: a running game goes on behind the dialog.
void TForm1::ShowModal(QDialog* dialog) {
    if (dialog != nullptr) {
        dialog->exec();
    }
}

void TForm1::About1Click() {
    ShowModal(about_);
}

void TForm1::Help1Click() {
    ShowModal(help_);
}

void TForm1::op101Click() {
    ShowModal(top10_);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const std::int32_t virtualKey = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
        if (virtualKey != 0) {
            FormKeyDown(virtualKey);
            return true;  // arrows and the rest never reach focus navigation
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace glimmertail
