package com.gameruntime.player;

/** What the host's Java code is handed to reach the application: its context. */
public abstract class Context {
    public abstract Context getApplicationContext();

    public abstract String getPackageName();
}
