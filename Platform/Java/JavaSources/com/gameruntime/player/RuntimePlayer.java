package com.gameruntime.player;

/** The engine's player on the Java side: it publishes the activity that hosts the game. */
public final class RuntimePlayer {
    public static volatile Context currentActivity =
            new HostActivity(new ApplicationContext(System.getProperty("gameruntime.package", "com.gameruntime.app")));

    private RuntimePlayer() {}
}
