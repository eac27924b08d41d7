import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    height: 600
    width: 1000

    ScreenBase {
        id: screen

        property int retries: 0

        anchors.fill: parent
        title: "Saved"

        onRetry: retries++

        Rectangle {
            id: content

            anchors.fill: parent
            color: "transparent"
        }
    }

    SignalSpy {
        id: retrySpy

        signalName: "retry"
        target: screen
    }

    TestCase {
        name: "ScreenBase"
        when: windowShown

        function init() {
            screen.status = "ready";
            screen.retryable = false;
            screen.showBack = true;
            screen.contentMaxWidth = Theme.readableWidth;
            retrySpy.clear();
        }

        function test_contentIsHeldToTheReadableWidthAndCentred() {
            compare(content.width, Theme.readableWidth);
            const left = content.mapToItem(root, 0, 0).x;
            compare(left, (root.width - Theme.readableWidth) / 2);
            screen.contentMaxWidth = Infinity;
            compare(content.width, root.width);
        }

        function test_statesReplaceTheContent_data() {
            return [{
                    "tag": "loading",
                    "status": "loading",
                    "text": L10n.t("screenLoading"),
                    "retry": false
                }, {
                    "tag": "empty",
                    "status": "empty",
                    "text": L10n.t("screenEmpty"),
                    "retry": false
                }, {
                    "tag": "error without retry",
                    "status": "error",
                    "text": L10n.t("screenError"),
                    "retry": false
                }, {
                    "tag": "error with retry",
                    "status": "error",
                    "text": L10n.t("screenError"),
                    "retry": true
                }];
        }
        function test_statesReplaceTheContent(data) {
            screen.retryable = data.retry;
            screen.status = data.status;
            const view = findChild(screen, "stateView");
            verify(view.visible);
            verify(!screen.contentItem.visible);
            compare(findChild(screen, "stateText").text, data.text);
            const retry = findChild(screen, "retryButton");
            compare(retry.visible, data.retry);
            if (data.retry) {
                mouseClick(retry);
                compare(retrySpy.count, 1);
            }
            screen.status = "ready";
            verify(!view.visible);
            verify(screen.contentItem.visible);
        }

        function test_screenTextsReplaceTheDefaults() {
            screen.emptyText = "No saved items";
            screen.status = "empty";
            compare(findChild(screen, "stateText").text, "No saved items");
            screen.emptyText = L10n.t("screenEmpty");
        }

        function test_backButtonFollowsShowBack() {
            const back = findChild(screen, "backButton");
            verify(back.visible);
            compare(back.Accessible.name, L10n.t("back"));
            screen.showBack = false;
            verify(!back.visible);
        }
    }
}
