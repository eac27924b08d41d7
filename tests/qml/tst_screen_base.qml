import QtQuick
import QtQuick.Controls.Basic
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

    // A screen in a stack, as the router shows it: it starts loading, and its content has a row
    // that shows later.
    StackView {
        id: stack

        height: 600
        width: 400
    }

    Component {
        id: loadingScreen

        ScreenBase {
            property alias extraRow: extraRow
            property alias rows: rows

            status: "loading"
            title: "Loading"

            Column {
                id: rows

                anchors.left: parent.left
                anchors.right: parent.right

                Rectangle {
                    color: "transparent"
                    implicitHeight: 50
                    width: parent.width
                }

                Rectangle {
                    id: extraRow

                    color: "transparent"
                    implicitHeight: 70
                    visible: false
                    width: parent.width
                }
            }
        }
    }

    // A frame that takes its height from what it holds (no height given): a list that fills the
    // content area short of a bottom bar, and the bar that shows and hides.
    Component {
        id: looseScreen

        Item {
            property alias bar: bar
            property alias frame: frame

            height: 600
            width: 400

            ScreenBase {
                id: frame

                showBack: false
                title: "Loose"
                width: parent.width

                ListView {
                    anchors.bottomMargin: bar.visible ? bar.height : 0
                    anchors.fill: parent
                }

                Rectangle {
                    id: bar

                    anchors.bottom: parent.bottom
                    color: "transparent"
                    implicitHeight: 40
                    visible: false
                    width: parent.width
                }
            }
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
            failOnWarning(/Binding loop/);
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

        function test_contentShownLaterReportsItsHeightWithoutALoop() {
            const page = stack.push(loadingScreen, {}, StackView.Immediate);
            const header = page.contentItem.y;
            waitForRendering(page);
            page.status = "ready";
            tryCompare(page, "implicitHeight", header + 50);
            page.extraRow.visible = true;
            tryCompare(page, "implicitHeight", header + 120);
            page.extraRow.visible = false;
            tryCompare(page, "implicitHeight", header + 50);
            compare(page.height, stack.height);
            stack.clear(StackView.Immediate);
        }

        function test_frameSizedByItsContentFollowsAChildShowingAndHiding() {
            const holder = createTemporaryObject(looseScreen, root);
            const frame = holder.frame;
            waitForRendering(holder);
            const header = frame.contentItem.y;
            verify(header > 0);
            compare(frame.height, header);
            holder.bar.visible = true;
            tryCompare(frame, "height", header + 40);
            holder.bar.visible = false;
            tryCompare(frame, "height", header);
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
