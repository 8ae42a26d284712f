package com.gameruntime.player;

/** The activity that hosts the game; its application context outlives it. */
public final class HostActivity extends Context {
    private final ApplicationContext application;

    HostActivity(ApplicationContext application) { this.application = application; }

    @Override
    public Context getApplicationContext() { return application; }

    @Override
    public String getPackageName() { return application.getPackageName(); }
}
