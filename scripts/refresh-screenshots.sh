#!/usr/bin/env bash
# Makes docs/screenshots/ show today's screens: runs the headless scripts and host tests that take
# the documentation's pictures (in an existing build, default build/) and copies their pictures in.
#   scripts/refresh-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
docs=docs/screenshots
runs=$build_dir/tests/scripts

ctest --test-dir "$build_dir" -j "$(nproc)" -R '^(shell|learning|parents|shapes)_' >/dev/null
WORDBLOOM_SCREENSHOT_DIR=$docs "$build_dir/tests/host_tests" \
  --gtest_filter='ChildScreensScriptTest.*:AppShareTraceTest.TheConnectionPopupShowsAndCloses' >/dev/null

# picture made by a run -> its name in the docs
while read -r made name; do
  cp "$runs/$made" "$docs/$name"
done <<'LIST'
shell/runs/home_to_picker_and_quit/home.png home.png
shell/runs/home_to_picker_and_quit/picker.png category-picker.png
learning/runs/play_a_category/card-in-play.png card-in-play.png
learning/runs/switch_child_on_the_home_screen/child-switcher.png child-switcher.png
learning/runs/switcher_twenty_1136x640/child-switcher-twenty.png child-switcher-twenty.png
learning/runs/balloons_after_a_pass/balloons-after-a-pass.png balloons-after-a-pass.png
parents/runs/parents_gate/parents-gate.png parents-gate.png
parents/runs/settings_music_off/settings-popup.png settings-popup.png
parents/runs/settings_music_off/parents-panel.png parents-panel.png
parents/runs/settings_music_off/parents-panel-kids-games.png parents-panel-kids-games.png
parents/runs/settings_music_off/parents-panel-why-its-free.png parents-panel-why-its-free.png
parents/runs/settings_music_still_off/parents-panel-parents-games.png parents-panel-parents-games.png
parents/runs/extended_children/extended-settings.png extended-settings.png
parents/runs/layout_child_screens/delete-confirmation.png delete-confirmation.png
parents/runs/layout_child_screens/visible-mode.png visible-mode.png
parents/runs/layout_phone/panel-top.png parents-panel-phone.png
parents/runs/layout_phone/panel-end.png parents-panel-phone-scrolled-to-the-end.png
parents/runs/worksheet_fruits/worksheet-maker.png worksheet-maker.png
parents/runs/report_after_play/report-card.png report-card.png
parents/runs/child_list_twenty/child-list-twenty.png child-list-twenty.png
parents/runs/child_lock/child-lock.png child-lock.png
parents/runs/child_lock/settings-popup-child-lock.png settings-popup-child-lock.png
parents/runs/family_backup/family-backup.png family-backup.png
parents/runs/family_backup/family-backup-saved.png family-backup-saved.png
parents/runs/family_restore/family-restore.png family-restore.png
parents/runs/family_restore/family-restore-refused.png family-restore-refused.png
parents/runs/our_words_road/our-words-editor.png our-words-editor.png
parents/runs/our_words_road/our-words-recorded.png our-words-recorded.png
parents/runs/our_words_road/card-with-family-photo.png card-with-family-photo.png
parents/runs/our_words_road/our-words-tile.png our-words-tile.png
parents/runs/parents_panel_in_french/parents-gate-fr.png languages/parents-gate-fr.png
parents/runs/parents_panel_in_french/parents-panel-fr.png languages/parents-panel-fr.png
parents/runs/parents_panel_in_german/parents-gate-de.png languages/parents-gate-de.png
parents/runs/parents_panel_in_german/parents-panel-de.png languages/parents-panel-de.png
LIST
# The first page of the worksheet that run saved, as poppler draws it.
pdftoppm -r 60 -f 1 -l 1 -singlefile -png "$runs/parents/runs/worksheet_fruits-cups/data/Documents/Fruits - Picture and word.pdf" \
  "$docs/worksheet-page"

# The picker and a card in each word language, and the popup where a parent chooses it.
mkdir -p "$docs/languages"
for language in en es fr de it pt-BR; do
  for shot in picker card; do
    cp "$runs/learning/runs/word_language_$language/$shot-$language.png" "$docs/languages/$shot-$language.png"
  done
done
cp "$runs/learning/runs/word_language_fr/language-popup.png" "$docs/languages/language-popup.png"

for made in "$runs"/shapes/runs/*/; do
  size=$(basename "$made")
  for shot in home picker card settings; do
    cp "$made/$shot.png" "$docs/shapes/$shot-$size.png"
  done
done
echo "refresh-screenshots: $docs is up to date"
