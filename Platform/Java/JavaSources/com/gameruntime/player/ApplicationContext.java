package com.gameruntime.player;

/** The application's context, one per process. */
public final class ApplicationContext extends Context {
    private final String packageName;

    ApplicationContext(String packageName) { this.packageName = packageName; }

    @Override
    public Context getApplicationContext() { return this; }

    @Override
    public String getPackageName() { return packageName; }
}
