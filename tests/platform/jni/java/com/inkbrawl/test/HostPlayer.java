package com.inkbrawl.test;

/** Stands in for the host's Java player class, which keeps the current activity. */
public final class HostPlayer {
    public static TestActivity currentActivity;

    private HostPlayer() {}
}
