#include "qt/widgets/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <utility>

#include "game/SpeedFigure.h"
#include "game/SpeedKeys.h"
#include "qt/widgets/BoardPainter.h"
#include "qt/widgets/ClassicFont.h"
#include "qt/widgets/ErrorBox.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/KeyCodes.h"
#include "qt/widgets/PictureDensity.h"

namespace glimmertail {

inline constexpr int StartCandles = 5;

MainWindow::MainWindow(ScoreKeeper scores, std::uint32_t randomSeed, QWidget* parent)
    : QMainWindow(parent),
      scores_(std::move(scores)),
      random_(randomSeed),
      game_(clock_, random_, [this] { GameOver(); }),
      top10_(scores_.Table(), this),
      about_(this),
      help_(this) {
    setWindowTitle(QStringLiteral("tapervine"));
    setWindowIcon(IconAtEveryDensity(QStringLiteral(":/assets/Candle.ico")));
    setFont(ClassicFont());
    move(256, 103);
    resize(550, 600);

    canvas_ = new FieldCanvas(
        [this](QPainter& painter, const QRegion& area) { PaintField(painter, area); }, this);
    setCentralWidget(canvas_);
    BuildMenu();
    sprites_ = SpriteSet::Load();

    connect(&clock_, &GameTimer::Ticked, this, &MainWindow::Tick);
    // Keys belong to the game whichever of the window's widgets has focus.
    qApp->installEventFilter(this);

    game_.NewGame();
    for (int i = 0; i < StartCandles; ++i) {
        game_.PlaceCandle();
    }
    game_.ComposeBoard();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    SaveOnExit(SaveFailures::ShowErrorBox);
}

void MainWindow::SaveOnExit(SaveFailures report) {
    if (savedOnExit_) {
        return;
    }
    savedOnExit_ = true;
    clock_.SetEnabled(false);
    SaveTable(scores_, nullptr, report);
}

void MainWindow::BuildMenu() {
    QMenuBar* mainMenu = menuBar();
    connect(mainMenu->addAction(QStringLiteral("Pause")), &QAction::triggered, this,
            &MainWindow::TogglePause);
    QMenu* menu = mainMenu->addMenu(QStringLiteral("Menu"));
    connect(menu->addAction(QStringLiteral("About")), &QAction::triggered, this,
            &MainWindow::ShowAbout);
    QAction* help = menu->addAction(QStringLiteral("Help"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(menu->addAction(QStringLiteral("Top 10 ")), &QAction::triggered, this,
            &MainWindow::ShowTop10);
    connect(mainMenu->addAction(QStringLiteral("New Game -F2-")), &QAction::triggered, this,
            &MainWindow::StartNewGame);

    // The desktop's own keys, which no menu item shows: F10 opens the menu, as in GTK and KDE
    // programs; Ctrl+Q closes the game as the close button does.
    auto* openMenu = new QAction(this);
    openMenu->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenu, &QAction::triggered, this,
            [mainMenu, menu] { mainMenu->setActiveAction(menu->menuAction()); });
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addActions({openMenu, quit});
}

void MainWindow::Tick() {
    RunHandler(this, [this] {
        game_.MoveSnake();
        game_.ComposeBoard();
        // Only the sprites that changed: the rest of the screen already shows this board.
        const QRegion changed = shown_.AreaToRefresh(game_.Board(), Layout(), canvas_->rect());
        if (!changed.isEmpty()) {
            canvas_->repaint(changed);
        }
        // Not left to the paint: a hidden window, or a change out of sight, paints nothing.
        ShowTitle();
    });
}

void MainWindow::GameOver() {
    // The clock is already stopped, so no tick arrives while the table is up.
    scores_.EnterResult(game_.SnakeLength());
    // Kept at once: a crash or a lost display later cannot take this result away. The table
    // shown is then the file's, with what other copies of the game saved meanwhile.
    SaveTable(scores_, this, SaveFailures::ShowErrorBox);
    if (savedOnExit_) {
        return;  // told to end while a failed save's box was up: the program is on its way out
    }
    if (top10_.isVisible()) {
        top10_.CopyTable();  // opened from the menu: bring it up to date, open no second one
    } else {
        top10_.exec();
    }
}

FieldLayout MainWindow::Layout() const {
    return FieldLayout(canvas_->size(), canvas_->devicePixelRatioF());
}

void MainWindow::PaintField(QPainter& painter, const QRegion& area) {
    const FieldLayout layout = Layout();
    if (sprites_.side != layout.SpriteSide()) {
        sprites_ = SpriteSet::Load(layout.SpriteSide());
    }
    PaintBoard(painter, game_.Board(), sprites_, layout, area);
    shown_.Painted(game_.Board(), layout);
    ShowTitle();
}

void MainWindow::ShowTitle() {
    const QString title = QStringLiteral("LENGTH: %1    SPEED: %2 mph")
                              .arg(game_.SnakeLength())
                              .arg(SpeedFigure(clock_.Interval()));
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

void MainWindow::HandleKey(std::int32_t virtualKey) {
    switch (virtualKey) {
        case VK_PAUSE:
            TogglePause();
            break;
        case VK_LEFT:
            game_.Steer(Heading::Left);
            break;
        case VK_UP:
            game_.Steer(Heading::Up);
            break;
        case VK_RIGHT:
            game_.Steer(Heading::Right);
            break;
        case VK_DOWN:
            game_.Steer(Heading::Down);
            break;
        case VK_ADD:
        case VK_OEM_PLUS:
            clock_.SetInterval(FasterInterval(clock_.Interval()));
            break;
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
            clock_.SetInterval(SlowerInterval(clock_.Interval()));
            break;
        case VK_F2:
            StartNewGame();
            break;
        default:
            break;
    }
}

void MainWindow::TogglePause() {
    clock_.SetEnabled(!clock_.Enabled());
}

void MainWindow::StartNewGame() {
    game_.NewGame();
    game_.ComposeBoard();
}

// The dialogs leave the clock alone: a running game goes on behind them.
void MainWindow::ShowAbout() {
    about_.exec();
}

void MainWindow::ShowHelp() {
    help_.exec();
}

void MainWindow::ShowTop10() {
    top10_.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // While a menu is open, or the menu bar is walked with the keys, the keys are the menu's.
    const bool menuInUse = QApplication::activePopupWidget() != nullptr || watched == menuBar();
    if (event->type() == QEvent::KeyPress && !menuInUse && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const std::int32_t virtualKey = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
        if (virtualKey != 0) {
            HandleKey(virtualKey);
            return true;  // arrows and the rest never reach focus navigation
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace glimmertail
