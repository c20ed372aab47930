// Registers the interface framework's components with the component registry so that
// templates can name them: BaseUI, SceLayer, WndLayer, TipLayer, Toast, ToastItem,
// TipsUI, Item_Tip, TableView, NestedScrollTool, SafeArea, the flying-image layer TweenUI
// and TweenUI_ScoreText, and the tween builder TweenUtil (so copies of animated objects
// carry it without a warning). The app calls it once at start-up, beside the other
// register*Components() (the engine widgets register apart).
#pragma once

void registerGameUiComponents();
