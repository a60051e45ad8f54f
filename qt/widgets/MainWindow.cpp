#include "qt/widgets/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>

#include "presentation/MainWindowDesign.h"
#include "qt/widgets/ClassicFont.h"
#include "qt/widgets/DesignText.h"
#include "qt/widgets/ErrorBox.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/FieldPainter.h"
#include "qt/widgets/KeyCommands.h"
#include "qt/widgets/PictureDensity.h"
#include "qt/widgets/ScreenLockWatch.h"

namespace glimmertail {

MainWindow::MainWindow(ScoreKeeper scores, std::uint32_t randomSeed, QWidget* parent)
    : QMainWindow(parent),
      session_(*this, std::move(scores), randomSeed),
      top10_(session_.Table(), this),
      about_(this),
      help_(this) {
    SetUp();
}

MainWindow::MainWindow(PlayRecording replay, std::optional<std::uint32_t> lastStep, QWidget* parent)
    : QMainWindow(parent),
      session_(*this, std::move(replay), lastStep),
      top10_(session_.Table(), this),
      about_(this),
      help_(this) {
    SetUp();
}

void MainWindow::SetUp() {
    setWindowTitle(QString::fromUtf8(StartTitle));
    setWindowIcon(IconAtEveryDensity(QStringLiteral(":/assets/Candle.ico")));
    setFont(ClassicFont());
    move(RestoredWindow.left, RestoredWindow.top);
    resize(RestoredWindow.width, RestoredWindow.height);

    canvas_ = new FieldCanvas(
        [this](QPainter& painter, const QRegion& area) { PaintCanvas(painter, area); }, this);
    setCentralWidget(canvas_);
    BuildMenu();
    sprites_ = SpriteSet::Load();

    connect(&clock_, &TickClock::Ticked, this, &MainWindow::Tick);
    // Once the window is up: the buses are no part of the first frame.
    QTimer::singleShot(0, this, [this] {
        new ScreenLockWatch(
            [this](bool locked) { Notice(locked ? DesktopEvent::Locked : DesktopEvent::Unlocked); },
            this);
    });
    // Keys belong to the game whichever of the window's widgets has focus.
    qApp->installEventFilter(this);

    session_.Start();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

void MainWindow::SaveOnExit(SaveFailures report) {
    // Nobody reads a box at the session's end or after a signal: what fails is told on standard
    // error instead. Either way the session keeps the results it could not save.
    const std::optional<std::string> failure =
        session_.Finish(report == SaveFailures::ShowErrorBox ? Ending::Closed : Ending::SessionEnd);
    if (!failure) {
        return;
    }
    if (report == SaveFailures::ShowErrorBox) {
        ShowErrorMessage(this, *failure);
    } else {
        std::fprintf(stderr, "glimmertail: %s\n", failure->c_str());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    SaveOnExit(SaveFailures::ShowErrorBox);
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    // Where the desktop says so (X11 does): a minimized game waits for the player's Pause.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        Notice(DesktopEvent::Minimized);
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::BuildMenu() {
    QMenuBar* mainMenu = menuBar();
    pauseItem_ = mainMenu->addAction(QString::fromUtf8(PauseItemLabel(false)));
    connect(pauseItem_, &QAction::triggered, this, [this] { Do(Command::TogglePause); });
    QMenu* menu = mainMenu->addMenu(QString::fromUtf8(MenuLabel));
    connect(menu->addAction(QString::fromUtf8(AboutLabel)), &QAction::triggered, this,
            &MainWindow::ShowAbout);
    QAction* help = menu->addAction(QString::fromUtf8(HelpLabel));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(menu->addAction(QString::fromUtf8(Top10Label)), &QAction::triggered, this,
            &MainWindow::ShowTop10);
    connect(mainMenu->addAction(QString::fromUtf8(NewGameLabel)), &QAction::triggered, this,
            [this] { Do(Command::NewGame); });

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
    RunHandler(this, [this] { session_.Tick(); });
    ShowPaused();  // a game over or the replay's end is no pause
}

void MainWindow::Do(Command command) {
    RunHandler(this, [this, command] { session_.Do(command); });
    ShowPaused();
}

void MainWindow::Notice(DesktopEvent event) {
    RunHandler(this, [this, event] { session_.Notice(event); });
    ShowPaused();
}

void MainWindow::ShowPaused() {
    // Checked in its label, as on Windows, whose menu bars show no check marks.
    const QString label = QString::fromUtf8(PauseItemLabel(session_.Paused()));
    if (pauseItem_ != nullptr && pauseItem_->text() != label) {
        pauseItem_->setText(label);
    }
}

void MainWindow::RunClock(std::uint32_t milliseconds) {
    clock_.Run(milliseconds);
}

void MainWindow::StopClock() {
    clock_.Stop();
}

void MainWindow::RepaintCells(const FieldChange& change) {
    const FieldLayout layout = Layout();
    const FieldRefresh refresh = shown_.Refresh(change, layout.Geometry());
    if (refresh.whole) {
        canvas_->repaint();
        return;
    }
    QRegion area;
    for (const PixelRect& sprite : refresh.sprites) {
        area += layout.ToLogical(sprite);
    }
    if (!area.isEmpty()) {
        canvas_->repaint(area);
    }
}

void MainWindow::SetTitle(const std::string& title) {
    // Set on every tick, not left to the paint: a hidden window, or a change out of sight,
    // paints nothing. Mostly it is the same line again, which costs no conversion.
    if (title == shownTitle_) {
        return;
    }
    shownTitle_ = title;
    setWindowTitle(QString::fromStdString(title));
}

void MainWindow::ShowTop10AtGameOver() {
    if (top10_.isVisible()) {
        top10_.CopyTable();  // opened from the menu: bring it up to date, open no second one
    } else {
        top10_.exec();
    }
}

void MainWindow::ShowMessage(MessageKind kind, const std::string& message) {
    ShowMessageBox(this, kind, message);
}

FieldLayout MainWindow::Layout() const {
    return FieldLayout(canvas_->size(), canvas_->devicePixelRatioF());
}

void MainWindow::PaintCanvas(QPainter& painter, const QRegion& area) {
    const FieldLayout layout = Layout();
    if (sprites_.side != layout.SpriteSide()) {
        sprites_ = SpriteSet::Load(layout.SpriteSide());
    }
    shown_.Painted(PaintField(painter, session_.Board(), sprites_, layout, area));
    session_.FieldPainted();
    SetTitle(session_.Title());
}

// The dialogs leave the clock alone: a running game goes on behind them.
void MainWindow::ShowAbout() {
    about_.exec();
}

void MainWindow::ShowHelp() {
    help_.exec();
}

void MainWindow::ShowTop10() {
    if (!session_.KeepsTop10()) {
        QMessageBox::information(this, DesignText(Top10Design.caption),
                                 QString::fromUtf8(ReplayTop10Note));
        return;
    }
    top10_.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // While a menu is open, or the menu bar is walked with the keys, the keys are the menu's.
    const bool menuInUse = QApplication::activePopupWidget() != nullptr || watched == menuBar();
    if (event->type() == QEvent::KeyPress && !menuInUse && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (const std::optional<PlayKey> key = PlayKeyOf(*static_cast<QKeyEvent*>(event))) {
            Do(CommandForKey(*key));
            return true;  // arrows and the rest never reach focus navigation
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace glimmertail
