"""Choosing, entering, opening and clearing the five launchers."""

from applications import WEB, RecordingApplication
from launchers import application, encode, website
from launchers_test import LaunchersTest
from library import FRESH_ID, known_id
from tray import StatusItem, Tray
from waiting import wait_for
from x11 import (Point, Rect, add_monitor, button_held, color_at, glide, press_keys, type_text,
                 windows_named)


class ChosenLaunchersTest(LaunchersTest):
    def test_an_application_is_chosen_with_the_keyboard_and_started(self):
        panel = self.start()
        card = panel.open_settings()

        self.slot(card, 1).find("Choose App…", "push button").press()
        wait_for("the chooser", lambda: windows_named("Choose an Application"))
        wait_for("focus in the field", lambda: panel.focused_name() == "Search applications")
        panel.find(self.application.name, "list item")
        type_text("zither")
        press_keys("Return")

        self.slot(card, 1).find(self.application.name)
        self.assertEqual(windows_named("Choose an Application"), [])
        chosen = application(self.application, FRESH_ID)
        self.expect_saved_slots(chosen, None, None, None, None)

    def test_the_choosers_have_dark_title_bars(self):
        panel = self.start()
        self.open_chooser(panel)
        panel.find("Other…", "push button").press()
        both = wait_for("the file dialog",
                        lambda: (found := windows_named("Choose an Application"))[1:] and found)

        for window in both:
            window.activate()
            x, y, width, _ = window.outer_frame()
            for point in (Point(x + 50, y + 5), Point(x + width - 12, y + 14)):
                wait_for("a dark title bar", lambda: max(bytes.fromhex(color_at(point)[1:])) < 80)

    def test_the_chooser_can_be_moved_and_closed(self):
        panel = self.start()
        chooser = self.open_chooser(panel)
        frame = chooser.frame()
        title = Point(frame.center.x, frame.y + 14)
        with button_held(title):
            glide(title, 60, 40)
            wait_for("the chooser to follow", lambda: chooser.frame() != frame)

        panel.find("Choose an Application", "dialog").find("Close", "push button").press()
        wait_for("the chooser to close", lambda: not windows_named("Choose an Application"))

    def test_the_chooser_fits_on_a_low_screen(self):
        add_monitor("low", Rect(0, 0, 1280, 430), "screen", self.addCleanup)
        panel = self.start()
        frame = self.open_chooser(panel).outer_frame()
        self.assertGreaterEqual(frame.y, 0)
        self.assertLessEqual(frame.y + frame.height, 430)

    def open_chooser(self, panel):
        self.slot(panel.open_settings(), 1).find("Choose App…", "push button").press()
        chooser, = wait_for("the chooser", lambda: windows_named("Choose an Application"))
        wait_for("focus in the field", lambda: panel.focused_name() == "Search applications")
        return chooser

    def test_an_unnamed_application_gets_its_file_name(self):
        entry = self.application.entry
        entry.write_text(entry.read_text().replace("Name=Zither Notes", "Name="))
        panel = self.start()
        card = panel.open_settings()

        self.slot(card, 1).find("Choose App…", "push button").press()
        wait_for("the chooser", lambda: windows_named("Choose an Application"))
        wait_for("focus in the field", lambda: panel.focused_name() == "Search applications")
        panel.find("zither-notes", "list item")
        type_text("zither")
        press_keys("Return")

        self.slot(card, 1).find("zither-notes")
        wait_for("the saved launcher", lambda: self.saved_slots()[0])
        self.assertEqual(self.saved_slots()[0]["name"], "zither-notes")

    def test_escape_cancels_the_chooser(self):
        panel = self.start()
        card = panel.open_settings()

        self.slot(card, 3).find("Choose App…", "push button").press()
        wait_for("the chooser", lambda: windows_named("Choose an Application"))
        wait_for("focus in the field", lambda: panel.focused_name() == "Search applications")
        press_keys("Escape")

        wait_for("the chooser to close", lambda: not windows_named("Choose an Application"))
        self.assertFalse(self.launchers_file.exists())
        self.assertTrue(self.slot(card, 3).has_any("Empty launcher"))

    def test_an_invalid_address_is_refused(self):
        panel = self.start()
        slot = self.slot(panel.open_settings(), 5)

        slot.find("Website", "text").click()
        type_text("ftp://example.com")
        press_keys("Return")

        slot.find("Enter a valid http or https website.")
        self.assertFalse(self.launchers_file.exists())

    def test_an_application_starts_with_its_own_arguments(self):
        self.launch(application(self.application, known_id(1)))

        words, startup = self.started(self.application)
        self.assertEqual(words, ["--greeting", "hello world"])
        self.assertTrue(startup, "no startup notification")

    def test_the_browser_gets_the_stored_address_unchanged(self):
        browser = RecordingApplication(self.session, "Test Browser", arguments="%u", types=WEB)
        self.addCleanup(browser.remove)
        self.addCleanup(browser.make_default_browser(self.session).unlink)
        address = "HTTP://User:a%20b@Example.COM:8080/%7e/;x='$(y)'&z?q=%41#Top"

        self.launch(website("Example.COM", address, known_id(1)))

        words, _ = self.started(browser)
        self.assertEqual(words, [address])

    def launch(self, item):
        tray = Tray(self.session)
        self.addCleanup(tray.end)
        panel = self.start([None, None, item, None, None])
        StatusItem(panel.process_id).menu.choose(item["name"])

    def started(self, program):
        """The program's arguments, and its startup notification id."""
        first, *words, startup = wait_for(f"{program.name} to start", program.recorded_start)
        self.assertEqual(first, "started")
        return words, startup.removeprefix("startup id: ")

    def test_opening_the_settings_shows_slots_and_writes_nothing(self):
        slots = [None, application(self.application, known_id(1)), None,
                 website("Example.COM", "HTTPS://Example.COM/A%20b", known_id(2)), None]
        panel = self.start(slots)
        card = panel.open_settings()

        self.slot(card, 2).find(self.application.name)
        self.slot(card, 2).find(str(self.application.entry))
        self.assertEqual(self.slot(card, 2).find("Website", "text").text, "")
        self.slot(card, 4).find("Example.COM")
        self.assertEqual(self.slot(card, 4).find("Website", "text").text,
                         "HTTPS://Example.COM/A%20b")
        self.assertFalse(self.slot(card, 1).has_any("Clear launcher"))
        self.close_settings(panel)
        self.assertEqual(self.launchers_file.read_text(), encode(slots))
