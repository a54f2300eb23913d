package com.inkbrawl;

/** The SDK's way back into the game: a message with one text argument to a scene object. */
public final class NativeBridge {
    private NativeBridge() {}

    /**
     * Sends {@code method(argument)} to the scene object named {@code objectName}, e.g.
     * ("AdManager", "AfterPlayVideo", "success"). Safe from any thread: the game queues it
     * and delivers it on its main thread at its next frame. While the game is not running
     * (not started yet, or quit) the message is dropped and logged.
     */
    public static native void sendMessage(String objectName, String method, String argument);
}
