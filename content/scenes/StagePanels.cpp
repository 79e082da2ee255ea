/*
 * Builds the win, lose and pause panels and the blocker behind the results, and stores them in the
 * UIController's fields. Small helpers (shapes, icons, ribbons, counters, rows) make the parts,
 * and CasualButton makes the raised buttons, which the stage's play screen uses too. The panels
 * are left hidden, and no click handlers are set here: the buttons are told apart by node name, so
 * a name is part of the contract with the code that handles presses. Where several buttons share
 * one slot, choosing between them is also left to that code.
 */
#include "content/scenes/StagePanels.h"

#include "content/scenes/StageHud.h"
#include "content/screens/Look.h"
#include "content/screens/SoundSwitches.h"
#include "game/ui/BonusStageCoinAnimation.h"
#include "game/ui/BonusStageCoinUpAnimation.h"
#include "game/ui/DelayIntText.h"
#include "game/ui/NormalStageCoinAnimation.h"
#include "game/ui/UIController.h"

namespace content {

using namespace look;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

// The lowest a button may reach: the banner strip takes up to 224 units of
// the bottom on a 3:4 tablet (168 on a 9:16 phone).
constexpr float kAboveBanner = 270.0f;
// The main button and the way out under it, from the bottom.
constexpr float kMainButtonY = kAboveBanner + 200.0f;
// Buttons in this slot are at most 130 high, so they end at 400, 70 units short of the main
// button's 470.
constexpr float kSecondButtonY = kAboveBanner;

const Color kDimLight = Color(0.08f, 0.12f, 0.18f, 0.45f);
const Color kCoinRing = engine::ColorFromHex(0xffa000);

// Scales the colour channels and leaves alpha alone, so a translucent colour stays as translucent
// as it was. With the default factor a channel of 0.5 becomes 0.39.
Color Darker(Color c, float f = 0.78f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// For decoration: raycastTarget is off, so a shape laid over a button doesn't take the press meant
// for it.
engine::Image* Shape(Node* parent, const std::string& name, Color color, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, float radius) {
    engine::Image* image = UiFactory::CreateImage(parent, name, color, radius);
    image->GetRectTransform()->Place(anchor, position, size);
    image->raycastTarget = false;
    return image;
}

// A coin: a sun disc in a darker ring, stamped "P".
Node* CoinIcon(Node* parent, const std::string& name, glm::vec2 position, float size) {
    // A corner radius of half the size turns the square into a disc.
    engine::Image* ring =
        Shape(parent, name, kCoinRing, {0.5f, 0.5f}, position, {size, size}, size / 2);
    Node* coin = ring->GetNode();
    // Leaves a rim of 11% of the size on each side: a coin of 110 gets a face of 85.8 and a rim of
    // 12.1.
    const float inner = size * 0.78f;
    Shape(coin, "Face", kSun, {0.5f, 0.5f}, {0, 0}, {inner, inner}, inner / 2);
    Label(coin, "Mark", "P", size * 0.5f, {0.5f, 0.5f}, {0, 0}, {size, size}, kWhite,
          TextAnchor::MiddleCenter, true);
    return coin;
}

// An enemy's face: the red head with its two white eyes.
Node* EnemyHeadIcon(Node* parent, const std::string& name, glm::vec2 position, float size) {
    engine::Image* head =
        Shape(parent, name, kCoral, {0.5f, 0.5f}, position, {size, size}, size / 2);
    // Everything scales with `size`: a head of 100 has eyes 24 wide, 18 to either side of the
    // centre and 5 above it, with pupils of 12. BuildLosePanel finds "EyeL", "EyeR" and "Pupil" by
    // name to change the look.
    const float eye = size * 0.24f;
    for (float x : {-0.18f, 0.18f}) {
        engine::Image* white = Shape(head->GetNode(), x < 0 ? "EyeL" : "EyeR", kWhite, {0.5f, 0.5f},
                                     {x * size, size * 0.05f}, {eye, eye}, eye / 2);
        Shape(white->GetNode(), "Pupil", kInk, {0.5f, 0.5f}, {0, -eye * 0.1f},
              {eye * 0.5f, eye * 0.5f}, eye / 4);
    }
    return head->GetNode();
}

// A small white "AD" tag on a button that plays a rewarded ad.
void AdTag(Node* button, Color text, float x) {
    // `x` has to suit the button's width: -260 on a button 760 wide puts the tag between -320 and
    // -200, inside the left edge at -380. Callers pass the button's face colour as `text`, so the
    // letters match it.
    engine::Image* tag = Shape(button, "AdTag", kWhite, {0.5f, 0.5f}, {x, 4}, {120, 64}, 20);
    Label(tag->GetNode(), "AdTagText", "▶ AD", 34, {0.5f, 0.5f}, {0, 0}, {120, 64}, text,
          TextAnchor::MiddleCenter, true);
}

// A ribbon title across the top of a panel.
void Ribbon(Node* panel, const std::string& text, Color color) {
    // The same shape in a darker colour, built first and 12 units lower, so a strip of it shows
    // under the ribbon as a thick edge.
    Shape(panel, "RibbonLip", Darker(color), {0.5f, 1.0f}, {0, -322}, {860, 170}, 60);
    engine::Image* ribbon = Shape(panel, "Ribbon", color, {0.5f, 1.0f}, {0, -310}, {860, 170}, 60);
    Label(ribbon->GetNode(), "RibbonText", text, 96, {0.5f, 0.5f}, {0, 0}, {840, 160}, kWhite,
          TextAnchor::MiddleCenter, true);
}

// A counted number: a label with its DelayIntText.
game::DelayIntText* Counter(Node* parent, const std::string& name, const std::string& format,
                            float size, glm::vec2 position, glm::vec2 box, Color color,
                            TextAnchor align = TextAnchor::MiddleLeft) {
    // The label starts as the formatted zero, so the raw "{0}" pattern isn't on screen before the
    // first count. The same format goes to the component for later values.
    engine::Text* text = Label(parent, name, game::DelayIntText::FormatValue(format, 0), size,
                               {0.5f, 0.5f}, position, box, color, align, true);
    auto* counter = text->GetNode()->AddComponent<game::DelayIntText>();
    counter->valueText = text;
    counter->Format = format;
    return counter;
}

// One row of the pay-out card: an icon on the left, the counter beside it.
Node* Row(Node* parent, const std::string& name, float y) {
    // `y` is measured from the parent's centre, so the same height needs a different value under
    // the card than under the panel.
    engine::RectTransform* row = UiFactory::CreateRect(parent, name);
    row->Place({0.5f, 0.5f}, {0, y}, {760, 130});
    return row->GetNode();
}

// One panel serves normal and bonus stages. It holds the parts of both, and the UIController gets
// the pieces that differ between them.
Node* BuildWinPanel(Node* holder, game::UIController* ui) {
    Node* panel = UiFactory::CreateRect(holder, "GameEndWin")->GetNode();
    Ribbon(panel, "STAGE CLEAR!", kGrass);

    // The pay-out card above the middle; its rows share the slots.
    Shape(panel, "CardLip", Color(0, 0, 0, 0.12f), {0.5f, 0.5f}, {0, 138}, {880, 640}, 56);
    engine::Image* card = Shape(panel, "Card", kCard, {0.5f, 0.5f}, {0, 150}, {880, 640}, 56);
    Node* cardNode = card->GetNode();

    // Normal stages: the guns left over (under "Button", where the design keeps it).
    Node* buttons = UiFactory::CreateRect(panel, "Button")->GetNode();
    // This row hangs under "Button" and not under the card, so the card's own height of 150 is
    // added by hand: 150 + 170 lines up with the kill row at 170 inside the card. Move the card
    // and this sum must follow.
    Node* guns = Row(buttons, "GunCount", 150 + 170);
    BuildGunIcon(guns, "GunIcon", true)
        ->GetComponent<engine::RectTransform>()
        ->Place({0.5f, 0.5f}, {-150, 0}, {110, 90});
    game::DelayIntText* gunText =
        Counter(guns, "GunCountText", "×{0}", 96, {120, 0}, {300, 120}, kDeepWater);

    // Bonus stages: the kills.
    Node* kills = Row(cardNode, "ResultPienKillCount", 170);
    EnemyHeadIcon(kills, "PienIcon", {-150, 0}, 100);
    game::DelayIntText* killText =
        Counter(kills, "PienKillText", "×{0}", 96, {120, 0}, {300, 120}, kCoral);

    // The points, in the middle of the card.
    Node* coins = Row(cardNode, "CoinRow", 10);
    CoinIcon(coins, "CoinIcon", {-190, 0}, 110);
    game::DelayIntText* coinText =
        Counter(coins, "CoinText", "+{0}", 120, {110, 0}, {460, 140}, kInk);

    // A perfect bonus stage: its own row, and the badge on the card's corner.
    Node* perfectRow = Row(cardNode, "PerfectRow", -108);
    Label(perfectRow, "PerfectLabel", "ALL DOWN", 44, {0.5f, 0.5f}, {-170, 0}, {330, 90}, kGrape,
          TextAnchor::MiddleCenter, true);
    game::DelayIntText* perfectText =
        Counter(perfectRow, "PerfectText", "+{0}", 72, {150, 0}, {320, 100}, kGrape);
    perfectRow->SetActive(false);
    // Hung on the panel after the card, so it is drawn over it. The card's top right corner is at
    // {440, 470}; the badge spans 180 to 480 across and 385 to 495 up, so it sticks out 40 to the
    // right and 25 above.
    engine::Image* badge =
        Shape(panel, "PerfectBonus", kSun, {0.5f, 0.5f}, {330, 440}, {300, 110}, 55);
    Label(badge->GetNode(), "PerfectBonusText", "PERFECT!", 52, {0.5f, 0.5f}, {0, 0}, {290, 100},
          kInk, TextAnchor::MiddleCenter, true);

    // What the player holds.
    engine::Image* pill =
        Shape(cardNode, "HavingCoin", kBackground, {0.5f, 0.5f}, {0, -240}, {560, 96}, 48);
    Label(pill->GetNode(), "HavingCoinLabel", "YOU HAVE", 36, {0.5f, 0.5f}, {-130, 0}, {240, 90},
          kMuted, TextAnchor::MiddleCenter, true);
    // A plain label without a DelayIntText, unlike the pay-out numbers; the UIController receives
    // the text itself.
    engine::Text* having = Label(pill->GetNode(), "HavingCoinText", "0", 52, {0.5f, 0.5f}, {120, 0},
                                 {260, 90}, kInk, TextAnchor::MiddleLeft, true);

    // The buttons: one big way on, and the way out without the bonus under it.
    Node* coinUp = CasualButton(buttons, "CoinUpAndNextButton", "x10", kGrass, {0.5f, 0.0f},
                                {0, kMainButtonY}, {760, 170}, 84);
    AdTag(coinUp, kGrass, -260);
    Label(coinUp, "CoinUpCaption", "POINTS", 44, {0.5f, 0.5f}, {230, 4}, {220, 80}, kWhite,
          TextAnchor::MiddleCenter, true);
    // Has the same place and size as CoinUpAndNextButton and NextButton_Reward. None of them is
    // switched off here, so whoever shows the panel must leave just one active, or the last one
    // built covers the others.
    CasualButton(buttons, "NextButton", "NEXT", kWater, {0.5f, 0.0f}, {0, kMainButtonY}, {760, 170},
                 80);
    Node* nextReward = CasualButton(buttons, "NextButton_Reward", "NEXT", kWater, {0.5f, 0.0f},
                                    {0, kMainButtonY}, {760, 170}, 80);
    AdTag(nextReward, kWater, -260);
    // Shares its slot with NoThanksButton_Reward in the same way.
    CasualButton(buttons, "NoThanksButton", "No thanks", kMuted, {0.5f, 0.0f}, {0, kSecondButtonY},
                 {520, 120}, 52);
    Node* noThanksReward = CasualButton(buttons, "NoThanksButton_Reward", "No thanks", kMuted,
                                        {0.5f, 0.0f}, {0, kSecondButtonY}, {600, 120}, 52);
    AdTag(noThanksReward, kMuted, -210);
    // Shifts the words right to clear the tag, which spans -270 to -150. The assignment replaces
    // both coordinates, so CasualButton's lift of 6 has to be repeated.
    noThanksReward->FindChild("Text")->GetComponent<engine::RectTransform>()->anchoredPosition = {
        60, 6};

    // The three animations share targets: coinText belongs to each of them, and the two bonus ones
    // also share the kill count and the perfect row. Running two at once would put competing
    // numbers on the same labels.
    auto* normal = panel->AddComponent<game::NormalStageCoinAnimation>();
    normal->waterGunText = gunText;
    normal->coinText = coinText;
    auto* bonus = panel->AddComponent<game::BonusStageCoinAnimation>();
    bonus->killedPienCountText = killText;
    bonus->coinText = coinText;
    bonus->perfectObject = perfectRow;
    bonus->perfectText = perfectText;
    auto* coinUpCount = panel->AddComponent<game::BonusStageCoinUpAnimation>();
    coinUpCount->killedPienCountText = killText;
    coinUpCount->coinText = coinText;
    coinUpCount->perfectObject = perfectRow;
    coinUpCount->perfectText = perfectText;

    ui->clear = panel;
    ui->normalStageCoinAnimation = normal;
    ui->bonusStageCoinAnimation = bonus;
    ui->bonusStageCoinUpAnimation = coinUpCount;
    ui->resultPienKillCount = kills;
    ui->perfectBonus = badge->GetNode();
    ui->havingCoinText = having;
    // Returned still active; BuildStagePanels hides it, as it does the lose panel.
    return panel;
}

Node* BuildLosePanel(Node* holder, game::UIController* ui) {
    Node* panel = UiFactory::CreateRect(holder, "GameEndLose")->GetNode();
    Ribbon(panel, "SO CLOSE!", kCoral);
    Shape(panel, "CardLip", Color(0, 0, 0, 0.12f), {0.5f, 0.5f}, {0, 138}, {880, 560}, 56);
    engine::Image* card = Shape(panel, "Card", kCard, {0.5f, 0.5f}, {0, 150}, {880, 560}, 56);
    Node* cardNode = card->GetNode();
    // The enemy that's still standing, teary-eyed all the same.
    Node* face = EnemyHeadIcon(cardNode, "PienIcon", {0, 110}, 170);
    // Moves the pupils above the eye's centre, from about -4 to 8 at this size, so the face looks
    // up.
    for (const char* eye : {"EyeL", "EyeR"})
        face->FindChild(eye)
            ->FindChild("Pupil")
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition = {0, 8};
    Shape(face, "Mouth", kInk, {0.5f, 0.5f}, {0, -42}, {46, 14}, 7);
    // At size 170 the eyes sit 0.18 * 170 = 30.6 from the centre, so 31 puts a tear under each.
    // Resizing the face means moving the tears and the mouth, which are fixed numbers.
    for (float x : {-31.0f, 31.0f})
        Shape(face, x < 0 ? "TearL" : "TearR", kWater, {0.5f, 0.5f}, {x, -22}, {16, 26}, 8);
    Label(cardNode, "LoseBody", "The water ran out.\nAim somewhere new!", 50, {0.5f, 0.5f},
          {0, -130}, {820, 180}, kMuted, TextAnchor::MiddleCenter, true);

    Node* buttons = UiFactory::CreateRect(panel, "Button")->GetNode();
    CasualButton(buttons, "ButtonRetry", "RETRY", kWater, {0.5f, 0.0f}, {0, kMainButtonY},
                 {760, 170}, 80);
    Node* skip = CasualButton(buttons, "ButtonReturnSkip", "SKIP STAGE", kGrape, {0.5f, 0.0f},
                              {0, kSecondButtonY}, {620, 130}, 56);
    AdTag(skip, kGrape, -210);
    skip->FindChild("Text")->GetComponent<engine::RectTransform>()->anchoredPosition = {60, 0};
    // Occupies the same slot as SKIP STAGE, so it starts hidden to keep the two from overlapping.
    CasualButton(buttons, "ButtonReturnTop", "TITLE", kMuted, {0.5f, 0.0f}, {0, kSecondButtonY},
                 {520, 120}, 52)
        ->SetActive(false);
    ui->lose = panel;
    return panel;
}

Node* BuildPausePanel(Node* holder, game::UIController* ui) {
    // Not made with Shape, so it keeps its raycastTarget and takes presses that miss the buttons.
    // The window's own shapes let presses through to it.
    engine::Image* dim = UiFactory::CreateImage(holder, "GameStop", kDim);
    Node* panel = dim->GetNode();
    Shape(panel, "WindowLip", Color(0, 0, 0, 0.15f), {0.5f, 0.5f}, {0, 38}, {860, 1000}, 56);
    engine::Image* window = Shape(panel, "Window", kCard, {0.5f, 0.5f}, {0, 50}, {860, 1000}, 56);
    Node* w = window->GetNode();
    Label(w, "PauseTitle", "PAUSED", 96, {0.5f, 1.0f}, {0, -70}, {800, 130}, kDeepWater,
          TextAnchor::MiddleCenter, true);
    // Named by the UIController's own constants, so the button and the code that refers to it
    // can't drift apart through a mistyped string.
    CasualButton(w, game::UIController::kRestartButton, "RESTART", kSun, {0.5f, 0.5f}, {0, 150},
                 {620, 160}, 72);
    Label(w, "RestartNote", "A restart counts as a try.", 38, {0.5f, 0.5f}, {0, 35}, {700, 60},
          kMuted);
    CasualButton(w, game::UIController::kTitleButton, "TITLE", kMuted, {0.5f, 0.0f}, {0, 80},
                 {620, 140}, 64);
    // Music and effects, as on the title.
    BuildSoundSwitches(w, {0.5f, 0.0f}, {0, 280});
    // Hides itself here, whereas the result panels are hidden by their caller.
    panel->SetActive(false);
    ui->stop = panel;
    return panel;
}

}  // namespace

engine::Node* CasualButton(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Color face, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           float fontSize) {
    // Half the height gives fully round ends, up to the cap of 56: a button 100 high gets 50, one
    // 170 high gets 56.
    const float radius = std::min(size.y * 0.5f, 56.0f);
    // The button's own image is the lip; the face sits on it, a little up.
    engine::Button* button =
        UiFactory::CreateButton(parent, name, label, Darker(face), radius, fontSize);
    button->GetNode()->GetComponent<engine::RectTransform>()->Place(anchor, position, size);
    engine::Image* top = UiFactory::CreateImage(button->GetNode(), "Face", face, radius);
    // Fills the button except for the bottom 12 units, where the darker lip stays visible: a
    // button 170 high gets a face 158 high.
    top->GetRectTransform()->StretchBetween({0, 0}, {1, 1}, {0, 12}, {0, 0});
    top->raycastTarget = false;
    // CreateButton has already added "Text", and siblings are drawn in order, so the face must
    // move to the front of the list or it would cover the label.
    top->GetNode()->SetAsFirstSibling();
    // Half of the 12-unit lip, which centres the label on the face rather than on the whole
    // button. Callers that shift a label look up this same "Text" child.
    button->GetNode()->FindChild("Text")->GetComponent<engine::RectTransform>()->anchoredPosition =
        {0, 6};
    return button->GetNode();
}

// The order of building is the order of drawing on this canvas: blocker, result panels, pause
// panel. A blocker added after the results would cover their buttons and take their presses.
void BuildStagePanels(Node* controller, game::UIController* ui) {
    Node* front = controller->CreateChild("FrontScreen");
    Node* canvas = UiFactory::CreateCanvas(front, "Canvas", 30);

    // Behind the result panels, over the whole screen: dims the stage and
    // takes every press.
    engine::Image* blocker = UiFactory::CreateImage(canvas, "ResultInputBlocker", kDimLight);
    // Keeps its raycastTarget, since taking presses is its job; it has to stay off during play or
    // the stage would get none.
    blocker->GetNode()->SetActive(false);
    ui->resultInputBlocker = blocker->GetNode();

    Node* column = Column(canvas, "GameObject");
    // Hiding the root leaves the children's own active flags as built, so showing the panel again
    // brings back exactly the parts that were left on.
    BuildWinPanel(column, ui)->SetActive(false);
    BuildLosePanel(column, ui)->SetActive(false);
    BuildPausePanel(canvas, ui);
}

}  // namespace content
