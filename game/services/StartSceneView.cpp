/*
 * Runs the start screen from start-up to the first scene change. Start finds the screen's parts,
 * creates the framework and listens for its load event, while Update copies the framework's
 * progress into the bar. A successful load sets loadOver, which ends that copying, and adds the
 * click listener that asks SMSceneManager for the home scene.
 */
#include "game/services/StartSceneView.h"

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TarnGameFramework.h"
#include "game/services/AudioManager.h"
#include "game/services/SMSceneManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/TarnText.h"

namespace TarnGame {

void StartSceneView::Start() {
    FindParts();
    TarnGameFramework* framework = TarnGameFramework::Create(kFrameworkPath);
    if (framework) framework->loadEvent.Add([this](LoadEvenetType result) { OnLoad(result); });
    loadOver = false;
    ShowLogoOfLanguage();
}

void StartSceneView::FindParts() {
    engine::Node* node = GetNode();
    // A missing part is logged and comes back null; the code that uses the parts checks each one,
    // so the rest of the screen still works.
    auto part = [node](const char* path) {
        engine::Node* found = node->Find(path);
        if (!found) engine::Log::Warning(std::string("the start screen has no ") + path);
        return found;
    };
    if (engine::Node* button = part("StartSceneView")) startSceneViewBtn = button->GetComponent<engine::Button>();
    logo_CHN = part("StartSceneView/Logo_CHN");
    logo_US = part("StartSceneView/Logo_US");
    if (engine::Node* fill = part("StartSceneView/ProgressBG/Progress")) progressImg = fill->GetComponent<engine::Image>();
    if (engine::Node* label = part("StartSceneView/Text")) text = label->GetComponent<engine::Text>();
}

void StartSceneView::ShowLogoOfLanguage() {
    if (!LTLocalization::Instance()) LTLocalization::Init();
    // Any language other than CN gets the US logo.
    const bool chinese = LTLocalization::LanguageType() == LanguageType::CN;
    if (engine::Node* logo = logo_CHN.Get()) logo->SetActive(chinese);
    if (engine::Node* logo = logo_US.Get()) logo->SetActive(!chinese);
}

void StartSceneView::Update() {
    // Once loading is over the bar has been set full, and copying progress again could move it
    // back.
    if (loadOver) return;
    const TarnGameFramework* framework = TarnGameFramework::Instance();
    if (engine::Image* fill = progressImg.Get(); fill && framework) fill->SetFillAmount(framework->progress);
}

void StartSceneView::OnLoad(LoadEvenetType result) {
    // On any other result the bar keeps following progress and no click listener is added.
    if (result != LoadEvenetType::SUCCESS) return;
    loadOver = true;
    if (engine::Image* fill = progressImg.Get()) fill->SetFillAmount(1.0f);
    if (engine::Button* button = startSceneViewBtn.Get()) button->onClick.Add([this] { OnStartClicked(); });
    if (engine::Text* label = text.Get()) {
        label->GetNode()->SetActive(true);
        // The prompt's label picks its language's font when it has a look to choose.
        if (TarnText* localized = label->GetComponent<TarnText>())
            localized->Reset(kPromptKey);
        else
            label->SetText(LTLocalization::GetText(std::to_string(kPromptKey)));
    }
}

void StartSceneView::OnStartClicked() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTone("UI_Click");
    // The manager may refuse while a change is under way; the listener stays, so a later click
    // asks again.
    if (SMSceneManager* scenes = SMSceneManager::Instance()) scenes->LoadScreen(SceneType::HOMESCENE);
}

}  // namespace TarnGame
