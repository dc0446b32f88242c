// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Animation.h"
#include "FrameRateOverlay.h"
#include "Image.h"
#include "Input.h"
#include "MessageQueue.h"
#include "Scene.h"
#include "game/GameWindow.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <vector>

using namespace tamo;

namespace {

std::vector<std::string> journal;

// A scene that writes what happens to it into the journal and runs optional
// actions, so tests can script what a scene does in each step.
class ProbeScene : public Scene {
public:
    explicit ProbeScene(const std::string& name) : Scene(name) {}
    void enter() override {
        journal.push_back(getName() + ".enter");
        if (onEnter)
            onEnter();
    }
    void leave() override { journal.push_back(getName() + ".leave"); }
    void update() override {
        journal.push_back(getName() + ".update");
        if (onUpdate)
            onUpdate();
    }
    void draw() override {
        journal.push_back(getName() + ".draw");
        if (onDraw)
            onDraw();
    }
    std::function<void()> onEnter, onUpdate, onDraw;
};

ProbeScene* probeA = new ProbeScene("probe a");
ProbeScene* probeB = new ProbeScene("probe b");
ProbeScene* probeC = new ProbeScene("probe c");

void post(const Message& m, int channel = CHANNEL_APPLICATION) {
    MessageQueue::getInstance()->post(channel, m);
}

// Made on first use, after the game's own splash has registered itself.
ProbeScene* splashProbe() {
    static ProbeScene* const probe = new ProbeScene("splash");
    return probe;
}

// Every test starts from a freshly started loop with the window open: clock
// at zero, no messages or events waiting, no pointer or buttons held, the
// probes without actions. The game's own splash, which start enters, is
// swapped for a probe during the test (it would load the media) and put back
// afterwards.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = Application::getInstance();
        if (!app->getWindow().isOpen()) {
            ASSERT_TRUE(GameWindow::open(*app));
        }
        gameSplash = app->findScene("splash");
        if (gameSplash == splashProbe()) {
            gameSplash = nullptr;
        }
        app->addScene(splashProbe());
        resetProbes();
        clearChannels();
        app->setScriptedJoystick(nullptr);
        app->setScriptedPointer(nullptr);
        RenderWindow& window = app->getWindow();
        window.setPointerPosition(0, 0);
        window.setPointerDown(false);
        window.setButtons(0);
        SDL_Event stale;
        while (SDL_PollEvent(&stale)) {
        }
        app->start();
        journal.clear();
    }
    void TearDown() override {
        resetProbes();
        clearChannels();
        app->setScriptedJoystick(nullptr);
        app->setScriptedPointer(nullptr);
        app->getWindow().setButtons(0);
        if (gameSplash != nullptr) {
            app->addScene(gameSplash);
        }
    }
    static void resetProbes() {
        for (ProbeScene* probe : {probeA, probeB, probeC, splashProbe()}) {
            probe->onEnter = nullptr;
            probe->onUpdate = nullptr;
            probe->onDraw = nullptr;
        }
    }
    static void clearChannels() {
        MessageQueue* queue = MessageQueue::getInstance();
        for (int channel = 0; channel < 16; ++channel) {
            while (queue->hasMessages(channel)) {
                queue->pop(channel);
            }
        }
    }
    Application* app = nullptr;
    Scene* gameSplash = nullptr; // the registered splash, put back afterwards
};

} // namespace

TEST_F(ApplicationTest, oneTickThenOneDrawOnTheFirstTurnAndCatchUpAfterAStall) {
    app->changeScene("probe a");
    journal.clear();
    EXPECT_EQ(app->runTurn(0), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.update", "probe a.draw"}));
    journal.clear();
    EXPECT_EQ(app->runTurn(250), 25);
    EXPECT_EQ(journal.size(), 26u);
    EXPECT_EQ(journal.back(), "probe a.draw");
    journal.clear();
    EXPECT_EQ(app->runTurn(255), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.draw"}));

    // A reading behind the last one is no time at all, not a counter wrap
    // to catch up on; time counts on from it.
    journal.clear();
    EXPECT_EQ(app->runTurn(0), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.draw"}));
    EXPECT_EQ(app->runTurn(5), 1);
}

TEST_F(ApplicationTest, animationsAdvanceAfterTheSceneUpdateOfTheSameTick) {
    Image frames[3];
    Animation animation;
    for (Image& f : frames) {
        animation.addFrame(&f);
    }
    Image* drawn = nullptr;
    probeA->onUpdate = [&] {
        if (!animation.isPlaying())
            animation.play();
    };
    probeA->onDraw = [&] { drawn = animation.getImage(); };
    app->changeScene("probe a");
    app->runTurn(0);
    EXPECT_EQ(drawn, &frames[1]);
    probeA->onUpdate = nullptr;
    probeA->onDraw = nullptr;
}

TEST_F(ApplicationTest, sceneChangesFollowTheirOrder) {
    app->changeScene("probe a");
    journal.clear();

    // An unknown name leaves the current scene alone, with no leave.
    post(Message::changeScene("no such scene"));
    app->runTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.update"}));

    // Changing to the current scene restarts it.
    journal.clear();
    post(Message::changeScene("probe a"));
    app->runTick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"probe a.leave", "probe a.enter", "probe a.update"}));

    // A change posted from enter is handled in the same call, and several
    // waiting changes are carried out one after another.
    journal.clear();
    probeC->onEnter = [] { post(Message::changeScene("probe a")); };
    post(Message::changeScene("probe b"));
    post(Message::changeScene("probe c"));
    app->runTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.leave", "probe b.enter", "probe b.leave",
                                                 "probe c.enter", "probe c.leave", "probe a.enter",
                                                 "probe a.update"}));
    probeC->onEnter = nullptr;
}

TEST_F(ApplicationTest, dataChannelsKeepTheirMessagesUntilRead) {
    MessageQueue* queue = MessageQueue::getInstance();
    post(Message::level(7), CHANNEL_GAME);
    post(Message::score(120), CHANNEL_GAME);
    post(Message::finalScore(5), 9);
    app->changeScene("probe a");
    app->runTick();
    ASSERT_TRUE(queue->hasMessages(CHANNEL_GAME));
    EXPECT_EQ(queue->front(CHANNEL_GAME).getKind(), MESSAGE_LEVEL);
    EXPECT_EQ(queue->front(CHANNEL_GAME).getValue(), 7);
    queue->pop(CHANNEL_GAME);
    EXPECT_EQ(queue->front(CHANNEL_GAME).getValue(), 120);
    queue->pop(CHANNEL_GAME);
    EXPECT_FALSE(queue->hasMessages(CHANNEL_GAME));
    EXPECT_TRUE(queue->hasMessages(9));
    EXPECT_FALSE(queue->hasMessages(CHANNEL_HIGHSCORE));
}

TEST(MessageTest, copiesOwnTheirOwnName) {
    Message original = Message::changeScene("menu");
    Message copy = original;
    original = Message::quit();
    EXPECT_EQ(copy.getName(), "menu");
    EXPECT_EQ(copy.getKind(), MESSAGE_CHANGE_SCENE);
    EXPECT_EQ(original.getName(), "");
    EXPECT_EQ(Message::finalScore(42).getValue(), 42);
}

TEST_F(ApplicationTest, animationRegistration) {
    Image a, b;
    Animation animation(&a);
    animation.addFrame(&b);
    animation.setLoop(true);
    app->removeAnimation(&animation);
    app->addAnimation(nullptr);
    app->addAnimation(&animation);
    app->addAnimation(&animation);
    animation.play();
    app->changeScene("probe a");
    // Entered twice, so one tick advances it two frames: back to a.
    app->runTick();
    EXPECT_EQ(animation.getImage(), &a);
    app->removeAnimation(&animation);
    app->runTick();
    EXPECT_EQ(animation.getImage(), &b);
}

// Tests from here on use the (dummy) window's events and devices.
class ApplicationDisplay : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        app->changeScene("probe a");
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
};

TEST_F(ApplicationDisplay, quitAndChangeInOneUpdate) {
    app->changeScene("probe a");
    app->start(); // running, and "splash" entered if it is registered
    app->changeScene("probe a");
    bool posted = false;
    probeA->onUpdate = [&] {
        if (!posted) {
            post(Message::quit());
            post(Message::changeScene("probe b"));
            posted = true;
        }
    };
    journal.clear();
    app->runTick();
    EXPECT_TRUE(app->isRunning());
    app->runTick();
    // The change is still carried out, and the new scene gets this tick.
    EXPECT_FALSE(app->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.update", "probe a.leave", "probe b.enter",
                                                 "probe b.update"}));
    probeA->onUpdate = nullptr;
}

TEST_F(ApplicationDisplay, pointerEventsAndQuit) {
    RenderWindow& window = app->getWindow();
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 33;
    push(motion);
    app->runTick();
    EXPECT_EQ(window.getPointerX(), 120.0f);
    EXPECT_EQ(window.getPointerY(), 33.0f);
    EXPECT_FALSE(window.isPointerDown());

    // A press without motion keeps the last position.
    SDL_Event down = {};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 5;
    down.button.y = 6;
    push(down);
    app->runTick();
    EXPECT_TRUE(window.isPointerDown());
    EXPECT_EQ(window.getPointerX(), 120.0f);

    SDL_Event up = {};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    push(up);
    app->start();
    app->changeScene("probe a");
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    push(quit);
    push(motion);
    journal.clear();
    app->runTick();
    EXPECT_FALSE(window.isPointerDown());
    EXPECT_FALSE(app->isRunning());
    // The tick still runs to its end.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe a.update"}));
}

// A scripted pointer stands in for the device's pointer events: the update
// of the tick already sees it, the events that arrive meanwhile are dropped
// (other events still count), and without it the events count again.
TEST_F(ApplicationDisplay, scriptedPointerReplacesThePointerEvents) {
    RenderWindow& window = app->getWindow();
    PointerReading pointer;
    pointer.x = 200;
    pointer.y = 17;
    pointer.down = true;
    app->setScriptedPointer(&pointer);
    bool seenInUpdate = false;
    probeA->onUpdate = [&] {
        seenInUpdate = window.isPointerDown() && window.getPointerX() == 200.0f &&
                       window.getPointerY() == 17.0f;
    };
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    push(motion);
    SDL_Event up = {};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    push(up);
    app->runTick();
    EXPECT_TRUE(seenInUpdate);

    pointer.down = false;
    pointer.x = 40;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    push(quit);
    app->runTick();
    EXPECT_FALSE(window.isPointerDown());
    EXPECT_EQ(window.getPointerX(), 40.0f);
    EXPECT_FALSE(app->isRunning());

    app->setScriptedPointer(nullptr);
    probeA->onUpdate = nullptr;
    push(motion);
    app->runTick();
    EXPECT_EQ(window.getPointerX(), 5.0f);
    EXPECT_EQ(window.getPointerY(), 6.0f);
}

TEST_F(ApplicationDisplay, scriptedJoystickReachesTheWindowAtTheEndOfTheTick) {
    JoystickReading reading;
    reading.axis[0] = 30000;
    reading.button[2] = true;
    app->setScriptedJoystick(&reading);
    bool seenDuringFirstUpdate = true;
    probeA->onUpdate = [&] {
        seenDuringFirstUpdate = app->getWindow().isButtonDown(INPUT_BUTTON2);
    };
    app->runTick();
    EXPECT_FALSE(seenDuringFirstUpdate);
    // Exactly the stick's right and button 2, each flag asked on its own.
    const int held = INPUT_RIGHT | INPUT_BUTTON2;
    for (int flag = 1; flag <= 0x8000; flag <<= 1) {
        EXPECT_EQ(app->getWindow().isButtonDown(flag), (held & flag) != 0) << "flag " << flag;
    }
    app->runTick();
    EXPECT_TRUE(seenDuringFirstUpdate);
    app->setScriptedJoystick(nullptr);
    probeA->onUpdate = nullptr;
    EXPECT_EQ(app->getVolume(), 40);
}

TEST_F(ApplicationDisplay, closeTwiceShutsDownOnce) {
    // What SDL and the mixer had open before a second close must still be
    // open after it: a second shutdown would take it down again.
    auto stillUp = [] {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        return SDL_WasInit(SDL_INIT_AUDIO) != 0 &&
               Mix_QuerySpec(&frequency, &format, &channels) == 1;
    };
    RenderWindow& real = app->getWindow();
    real.close();
    EXPECT_FALSE(real.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(real.getScreen(), nullptr);
    EXPECT_EQ(real.getJoystick(), nullptr);

    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16, 1, 512), 0);
    ASSERT_TRUE(stillUp());
    real.close();
    EXPECT_TRUE(stillUp()) << "the second close shut SDL down again";
    // A window that was never opened shuts nothing down either.
    {
        RenderWindow never;
        never.close();
        never.flip();
        EXPECT_FALSE(never.isOpen());
    }
    EXPECT_TRUE(stillUp()) << "a window never opened shut SDL down";
    Mix_CloseAudio();
    SDL_Quit();
}

TEST_F(ApplicationDisplay, aNewWindowShowsBlackWhateverTheMemoryHeld) {
    // The library hands the video surface over with whatever its memory held;
    // with no pictures to cover it (a game without media), that would be
    // shown. Fresh memory is made to hold a pattern, so the test does not
    // depend on the allocator happening to give zeroed pages.
    app->getWindow().close();
    // glibc's allocator only; elsewhere the test sees what memory held.
#ifdef M_PERTURB
    mallopt(M_PERTURB, 0xa5);
#endif
    RenderWindow window;
    const bool opened = window.open(ScreenSize::WIDTH, ScreenSize::HEIGHT,
                                    GameWindow::BITS_PER_PIXEL, GameWindow::CAPTION);
#ifdef M_PERTURB
    mallopt(M_PERTURB, 0);
#endif
    ASSERT_TRUE(opened);
    SDL_Surface* screen = window.getScreen();
    ASSERT_EQ(SDL_LockSurface(screen), 0);
    long lit = 0;
    for (int y = 0; y < screen->h; ++y) {
        const Uint16* row = reinterpret_cast<const Uint16*>(
            static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; ++x) {
            lit += row[x] != SDL_MapRGB(screen->format, 0, 0, 0);
        }
    }
    SDL_UnlockSurface(screen);
    EXPECT_EQ(lit, 0) << "pixels of a window nothing has drawn on yet are not black";
    window.close();
}

TEST_F(ApplicationDisplay, failedVideoModePrintsItsLineAndUndoesTheRest) {
    app->getWindow().close();
    RenderWindow window;
    testing::internal::CaptureStderr();
    const bool opened = window.open(1 << 20, 1 << 20, 16, "Cargotte");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_EQ(err, "Failed to open screen buffer\n");
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(FrameRateOverlayTest, smoothsTowardsTheDrawRate) {
    FrameRateOverlay overlay;
    overlay.update(2.0);
    EXPECT_NEAR(overlay.getFps(), 5.0f, 1e-3);
    overlay.update(2.0); // same millisecond: left alone
    EXPECT_NEAR(overlay.getFps(), 5.0f, 1e-3);
    double t = 2.0;
    for (int i = 0; i < 400; ++i) {
        t += 1.0 / 60.0;
        overlay.update(t);
    }
    EXPECT_NEAR(overlay.getFps(), 60.0f, 0.1f);
}

// The game started through a POSIX shell: not on Windows, whose game has
// no console to print to (windows/cmake/WindowsTests.cmake).
#ifndef _WIN32
namespace {

struct GameRun {
    int status;
    std::string err;
};

GameRun runGame(const std::string& environment) {
    // On a cross build the game runs under the emulator the suite names.
    const char* emulator = std::getenv("CARGOTTE_EMULATOR");
    const std::string command =
        environment + " " + (emulator ? emulator : "") + " ./cargotte 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    GameRun run{-1, ""};
    if (pipe == nullptr) {
        return run;
    }
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.err.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(StartupFailure, unknownVideoDriverPrintsBothLinesAndExitsWithOne) {
    const GameRun run = runGame("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.err, "Failed to initialize SDL\nFailed to init app\n");
    EXPECT_EQ(run.status, 1);
}
#endif
